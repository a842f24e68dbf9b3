// Points, sizes and rectangles in pixels: the Win32 structures with the few
// operations that window and drawing code use.
#pragma once

#include <windows.h>

class CPoint : public POINT {
public:
    CPoint()
    {
        x = 0;
        y = 0;
    }
    CPoint(int nX, int nY)
    {
        x = nX;
        y = nY;
    }
    CPoint(POINT pt)
    {
        x = pt.x;
        y = pt.y;
    }
    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }
};

class CSize : public SIZE {
public:
    CSize()
    {
        cx = 0;
        cy = 0;
    }
    CSize(int nCx, int nCy)
    {
        cx = nCx;
        cy = nCy;
    }
    CSize(SIZE size)
    {
        cx = size.cx;
        cy = size.cy;
    }
};

class CRect : public RECT {
public:
    CRect() { SetRect(0, 0, 0, 0); }
    CRect(int l, int t, int r, int b) { SetRect(l, t, r, b); }
    CRect(const RECT& rc) { SetRect(rc.left, rc.top, rc.right, rc.bottom); }
    // The far corner is origin plus size: origin (10, 20) with size 30 by 40 gives right 40 and
    // bottom 60.
    CRect(POINT topLeft, SIZE size)
    {
        SetRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy);
    }

    // A plain difference, since the right edge lies outside. It turns negative when the edges are
    // swapped: left 10 and right 4 give -6.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Win32 also counts a rectangle with a negative width or height as empty.
    bool IsRectEmpty() const { return ::IsRectEmpty(this) != FALSE; }
    // Left and top edges inside, right and bottom edges outside.
    bool PtInRect(POINT pt) const { return ::PtInRect(this, pt) != FALSE; }

    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void DeflateRect(int d) { DeflateRect(d, d); }
    // Nothing clamps the edges: deflating (0, 0, 10, 10) by 6 gives (6, 6, 4, 4), which is
    // inverted and counts as empty.
    void DeflateRect(int dx, int dy) { SetRect(left + dx, top + dy, right - dx, bottom - dy); }
    void InflateRect(int d) { DeflateRect(-d, -d); }
    void OffsetRect(int dx, int dy) { SetRect(left + dx, top + dy, right + dx, bottom + dy); }

    // Hands out this object itself, so a Win32 call can write its result straight into it.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    bool operator==(const RECT& rc) const { return ::EqualRect(this, &rc) != FALSE; }
    bool operator!=(const RECT& rc) const { return !(*this == rc); }
};
