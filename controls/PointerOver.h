// Hit tests for the family's hover looks: whether a point, in screen
// coordinates, lies in a control's window rectangle (left and top edges
// inside, right and bottom edges outside).
#pragma once

#include "afx/WindowLibrary.h"

inline bool ScreenPointOver(const CWnd& wnd, POINT screen)
{
    CRect rcWindow;
    wnd.GetWindowRect(&rcWindow);
    return rcWindow.PtInRect(screen);
}

// The same for a point in the control's client coordinates.
inline bool ClientPointOver(const CWnd& wnd, CPoint point)
{
    wnd.ClientToScreen(&point);
    return ScreenPointOver(wnd, point);
}
