// The glow's rule for one pixel, and the rule applied to a block of pixels
// in memory. Every intermediate is an IEEE double: a pixel whose value
// lies next to a whole level comes out the same on every build.
#pragma once

#include <windows.h>

#include <cfloat>
#include <cmath>

static_assert(FLT_EVAL_METHOD == 0, "the glow needs IEEE double arithmetic (-msse2 -mfpmath=sse)");

// Whether the pixel at offset (dx, dy) from the centre lies strictly inside
// the radius; if so, *pT is its share of the glow colour, from 1 at the
// centre down towards 0 at the radius.
inline bool GlowShare(int dx, int dy, double dRadius, double* pT)
{
    const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    if (!(d - dRadius < 0.0))
        return false;
    *pT = 1.0 - d / dRadius;
    return true;
}

// One channel lightened by its share of the glow: the floor of the sum,
// saturating at 255. The sum is never negative (t > 0 and both colours are
// at least 0), so the conversion's truncation is its floor, without a call.
inline int GlowChannel(int nGlow, int nPixel, double t)
{
    const int nValue = static_cast<int>(nGlow * t + nPixel);
    return nValue > 255 ? 255 : nValue;
}

// The glow centred at (x, y) on 32-bit pixels 0x00RRGGBB, top row first,
// nWidth a row. A lit pixel's top byte becomes 0; the others keep theirs.
void GlowPixels(DWORD* pPixels, int nWidth, int nHeight, COLORREF crGlow, int x, int y,
                int nRadius);
