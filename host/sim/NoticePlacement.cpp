#include "host/sim/NoticePlacement.h"

#include <algorithm>

#include "host/sim/HostDpi.h"

RECT FitInWorkArea(int x, int y, int nWidth, int nHeight, const RECT& rcWork)
{
    const int nWidthThere = std::min<int>(nWidth, rcWork.right - rcWork.left);
    const int nHeightThere = std::min<int>(nHeight, rcWork.bottom - rcWork.top);
    const int nLeft = std::max<int>(rcWork.left, std::min<int>(x, rcWork.right - nWidthThere));
    const int nTop = std::max<int>(rcWork.top, std::min<int>(y, rcWork.bottom - nHeightThere));
    return RECT{nLeft, nTop, nLeft + nWidthThere, nTop + nHeightThere};
}

RECT FrameRectAt(UINT nDpi, const RECT& rcWork)
{
    return FitInWorkArea(HostScale(kFrameLeft, nDpi), HostScale(kFrameTop, nDpi),
                         HostScale(kFrameWidth, nDpi), HostScale(kFrameHeight, nDpi), rcWork);
}

RECT NoticeRectAt(UINT nDpi, POINT clientOrigin, const RECT& rcWork)
{
    return FitInWorkArea(clientOrigin.x + HostScale(kNoticeOffsetX, nDpi),
                         clientOrigin.y + HostScale(kNoticeOffsetY, nDpi),
                         HostScale(kNoticeWidth, nDpi), HostScale(kNoticeHeight, nDpi), rcWork);
}

RECT NoticeRectIn(HWND hFrame, UINT nDpi)
{
    POINT origin = {0, 0};
    ClientToScreen(hFrame, &origin);
    return NoticeRectAt(nDpi, origin, WorkAreaOf(hFrame));
}

RECT WorkAreaOf(HWND hWnd)
{
    HMONITOR hMonitor = hWnd ? MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST)
                             : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (hMonitor && GetMonitorInfoA(hMonitor, &info))
        return info.rcWork;
    RECT rcWork = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return rcWork;
}
