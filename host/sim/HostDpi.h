// The simulated host is a DPI-aware host: it says so before its first
// window, and it scales its own pixel figures, which are figures at 96 DPI,
// by the DPI of the window they are for (MulDiv, as the system rounds).
#pragma once

#include <windows.h>

// The message of a per-monitor DPI change (Windows 8.1 on); the project is
// compiled against the headers of an older Windows, and its number is the
// system's.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

constexpr UINT kHostBaseDpi = 96;

// Declares the process per-monitor aware (version 2 where the system has
// it, else version 1), or else aware of the system's DPI; before any
// window. Under Wine a program is per-monitor aware already (every
// monitor has the one DPI that LogPixels sets) and the calls change
// nothing. False when the system refused every one.
bool DeclareDpiAware();

// The DPI of the window (GetDpiForWindow where the system has it), or of
// the screen (LOGPIXELSY) for none or on a system without it.
UINT HostWindowDpi(HWND hWnd);

// A figure at 96 DPI at nDpi.
inline int HostScale(int nPixels, UINT nDpi)
{
    return ::MulDiv(nPixels, static_cast<int>(nDpi), static_cast<int>(kHostBaseDpi));
}

// How a DPI is called in the system's settings: 144 is "150 %".
int DpiPercent(UINT nDpi);
