// What a button's paint is expected to give, computed from the glow rule
// independently of the code under test.
#pragma once

#include <windows.h>

#include <cmath>

inline COLORREF ExpectedGlow(COLORREF crFace, COLORREF crGlow, int cx, int cy, int nRadius, int x,
                             int y)
{
    double d = std::sqrt(double((cx - x) * (cx - x) + (cy - y) * (cy - y)));
    if (!(d < nRadius))
        return crFace;
    double t = 1.0 - d / nRadius;
    auto channel = [t](int g, int p) {
        int v = int(std::floor(g * t + p));
        return v > 255 ? 255 : v;
    };
    return RGB(channel(GetRValue(crGlow), GetRValue(crFace)),
               channel(GetGValue(crGlow), GetGValue(crFace)),
               channel(GetBValue(crGlow), GetBValue(crFace)));
}
