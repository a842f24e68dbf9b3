// Where the host puts its windows: the main frame on the screen, and the
// notice inside the frame's client area. The figures are at 96 DPI; a
// DPI-aware host scales them by the DPI of its frame and keeps each window
// on its monitor's work area (a screen of 1024 x 768 at 200 % holds no
// notice of 1200 x 800). Pictures of the notice have the notice's size.
#pragma once

#include <windows.h>

constexpr int kFrameLeft = 40;
constexpr int kFrameTop = 40;
constexpr int kFrameWidth = 680;
constexpr int kFrameHeight = 520;

// From the top left corner of the frame's client area.
constexpr int kNoticeOffsetX = 20;
constexpr int kNoticeOffsetY = 20;
constexpr int kNoticeWidth = 600;
constexpr int kNoticeHeight = 400;

// The frame's rectangle on the screen at nDpi, within the work area.
RECT FrameRectAt(UINT nDpi, const RECT& rcWork);
// The notice's rectangle on the screen at nDpi, from the origin of the
// frame's client area (in screen coordinates), within the work area.
RECT NoticeRectAt(UINT nDpi, POINT clientOrigin, const RECT& rcWork);
// The same for the frame window at nDpi, within its monitor's work area:
// the host's place for the notice.
RECT NoticeRectIn(HWND hFrame, UINT nDpi);
// The rectangle at (x, y) of nWidth x nHeight, made no larger than the work
// area and then moved into it.
RECT FitInWorkArea(int x, int y, int nWidth, int nHeight, const RECT& rcWork);
// The work area of the monitor that holds most of the window, or of the
// primary monitor for none.
RECT WorkAreaOf(HWND hWnd);
