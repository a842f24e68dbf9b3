// A bitmap with the drawing operations from which a skinned control
// composes its image off screen. Each operation selects the bitmap into a
// memory DC of its own and releases it before returning, so between two
// operations the bitmap is selected nowhere. On a CxBitmap without a bitmap
// the sizes are 0 and the operations draw nothing.
#pragma once

#include "afx/WindowLibrary.h"

class CxBitmap : public CBitmap {
    DECLARE_DYNAMIC(CxBitmap)
public:
    CxBitmap();
    ~CxBitmap() override;

    int GetWidth() const;
    int GetHeight() const;

    void Fill(COLORREF crColor);
    // Additive light around (x, y): the full colour at the centre, fading
    // linearly to nothing at the radius, each channel saturating at 255.
    void DrawGlow(COLORREF crColor, int x, int y, int nRadius);
    // The glow's pixel work on whatever bitmap the DC holds.
    static void ApplyGlow(CDC* pDC, COLORREF crColor, int x, int y, int nRadius);
    void Draw3dFrame(const RECT* pRect, COLORREF crTopLeft, COLORREF crBottomRight);
    // The text in the colour; the pixels between the glyphs keep their value.
    void DrawMaskedText(const char* pszText, CRect rc, LOGFONTA lf, COLORREF crText, UINT nFormat);

private:
    // The glow on the bitmap's own pixels; false when it could not be done
    // that way (no bitmap, a palette, no memory, the bitmap selected
    // somewhere), and nothing was changed.
    bool GlowInPlace(COLORREF crColor, int x, int y, int nRadius);
};
