// The button's paint as it was first written: the glow one pixel at a time
// through GetPixel and SetPixel, and the same layers around it. The module's
// paint must give the same bytes; the benchmarks time it as the baseline.
#pragma once

#include "controls/CxButton.h"

// Where the glow of a w x h button lies in a look.
struct GlowGeometry {
    int x, y, nRadius;
};
GlowGeometry ButtonGlow(int nWidth, int nHeight, bool bHover, bool bPressed);

// The glow on the pixels of the DC's clip box, visited column by column.
void ReferenceGlow(CDC* pDC, COLORREF crColor, int x, int y, int nRadius);

// The whole DrawItem of the button, with ReferenceGlow for the glow.
void ReferenceDrawItem(CxButton& button, const DRAWITEMSTRUCT& dis);
