// The glow as the button's looks are meant to give it, stated once for the
// tests and apart from the module's code: where the circle lies for a
// button's size and state, and what it makes of one pixel.
#pragma once

#include <windows.h>

#include <cfloat>
#include <cmath>

// The rule's share t is an IEEE double: carried in extended precision, some
// pixels next to a whole level would come out one level brighter.
static_assert(FLT_EVAL_METHOD == 0, "the glow rule needs IEEE double arithmetic");

struct GlowCircle {
    int x, y, nRadius;
};

// The circle of a w x h button: centred above the middle of the top edge,
// its radius three times the distance (to the nearest pixel) from the
// bottom centre to a top corner, its lowest point at y = h in the normal
// look, 1.5 h hovered and 2 h pressed (pressed wins over hover).
inline GlowCircle ButtonGlow(int nWidth, int nHeight, bool bHover, bool bPressed)
{
    const int xc = nWidth / 2;
    const int nCorner = static_cast<int>(
        std::floor(std::sqrt(static_cast<double>(nHeight * nHeight + xc * xc)) + 0.5));
    const int nRadius = 3 * nCorner;
    const int nLowest = bPressed ? 2 * nHeight : bHover ? (3 * nHeight) / 2 : nHeight;
    return {xc, nLowest - nRadius, nRadius};
}

// Whether the pixel lies strictly inside the circle. In whole numbers:
// the distance is below the radius exactly when its square is.
inline bool GlowLights(const GlowCircle& c, int x, int y)
{
    const int dx = c.x - x;
    const int dy = c.y - y;
    return dx * dx + dy * dy < c.nRadius * c.nRadius;
}

// The pixel's colour once the glow is added: unchanged outside the circle;
// inside, each channel p becomes floor(g t + p), at most 255, where g is the
// glow's channel and t = 1 - d / r falls from 1 at the centre towards 0 at
// the radius.
inline COLORREF GlowPixel(COLORREF crUnder, COLORREF crGlow, const GlowCircle& c, int x, int y)
{
    if (!GlowLights(c, x, y))
        return crUnder;
    const int dx = c.x - x;
    const int dy = c.y - y;
    const double t = 1.0 - std::sqrt(static_cast<double>(dx * dx + dy * dy)) / c.nRadius;
    auto lit = [t](int nGlow, int nUnder) {
        const double dValue = std::floor(nGlow * t + nUnder);
        return dValue > 255 ? 255 : static_cast<int>(dValue);
    };
    return RGB(lit(GetRValue(crGlow), GetRValue(crUnder)),
               lit(GetGValue(crGlow), GetGValue(crUnder)),
               lit(GetBValue(crGlow), GetBValue(crUnder)));
}
