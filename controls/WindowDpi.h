// DPI: the family's fixed pixel figures are figures at 96 DPI, and a
// window that uses one scales it by the DPI it is drawn at, so that at 96
// DPI nothing changes and at 150 % nothing overlaps. Lines one pixel wide
// are hairlines and stay one pixel, as the system's own borders do.
#pragma once

#include <windows.h>

// The message of a per-monitor DPI change came with Windows 8.1, after the
// oldest Windows the module runs on, whose headers it is compiled against:
// its number is the system's. An older system never sends it.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

// The DPI at which the fixed figures are given.
constexpr UINT kBaseDpi = USER_DEFAULT_SCREEN_DPI;   // 96

// GetDpiForWindow's shape: the system has it from Windows 10 (1607) on, and
// Wine has it; a module that also runs on older systems looks it up.
using DpiForWindowProc = UINT(WINAPI*)(HWND);

// The system's GetDpiForWindow, or null where the system has none.
DpiForWindowProc SystemDpiForWindow();

// The DPI the window is drawn at: its own where the system keeps one per
// window (a per-monitor host's window follows its monitor), otherwise the
// screen's (LOGPIXELSY), and 96 when neither answers.
UINT WindowDpi(HWND hWnd);
// The same through the given per-window call, null for none.
UINT WindowDpi(HWND hWnd, DpiForWindowProc pfnDpiForWindow);

// A figure at 96 DPI at nDpi, rounded as the system rounds its own
// scaling: MulDiv, halves away from zero.
inline int ScaleFromBaseDpi(int nPixels, UINT nDpi)
{
    return ::MulDiv(nPixels, static_cast<int>(nDpi), static_cast<int>(kBaseDpi));
}
