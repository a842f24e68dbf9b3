#include "tests/controls/ExpectedPaint.h"

#include <cstring>

#include "tests/afx/WindowTestKit.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kWhite = RGB(255, 255, 255);

// The text as DrawText lays it out over the whole w x h rectangle, black on
// white, on a canvas of its own.
void DrawTextMask(Canvas& mask, int nWidth, int nHeight, const char* pszText, const LOGFONTA& lf,
                  UINT nFormat)
{
    HFONT hFont = ::CreateFontIndirectA(&lf);
    if (!hFont)
        return;
    HGDIOBJ hOld = ::SelectObject(mask.DC(), hFont);
    RECT rc = {0, 0, nWidth, nHeight};
    ::SetBkColor(mask.DC(), kWhite);
    ::SetTextColor(mask.DC(), kBlack);
    ::DrawTextA(mask.DC(), pszText, static_cast<int>(std::strlen(pszText)), &rc, nFormat);
    ::SelectObject(mask.DC(), hOld);
    ::DeleteObject(hFont);
}

}   // namespace

void PaintGlowRule(HDC hDC, int nWidth, int nHeight, COLORREF crGlow, const GlowCircle& circle)
{
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            if (GlowLights(circle, x, y))
                ::SetPixel(hDC, x, y, GlowPixel(::GetPixel(hDC, x, y), crGlow, circle, x, y));
        }
    }
}

void PaintFrameRule(HDC hDC, const RECT& rc, COLORREF crTopLeft, COLORREF crBottomRight)
{
    const int nRight = rc.right - 1;
    const int nBottom = rc.bottom - 1;
    for (int x = rc.left; x < nRight; ++x)
        ::SetPixel(hDC, x, rc.top, crTopLeft);
    for (int y = rc.top; y < nBottom; ++y)
        ::SetPixel(hDC, rc.left, y, crTopLeft);
    for (int y = rc.top; y <= nBottom; ++y)
        ::SetPixel(hDC, nRight, y, crBottomRight);
    for (int x = rc.left; x <= nRight; ++x)
        ::SetPixel(hDC, x, nBottom, crBottomRight);
}

void PaintExpectedButton(HDC hDC, int nWidth, int nHeight, const ButtonLook& look,
                         const char* pszText, const LOGFONTA& lf)
{
    const RECT rc = {0, 0, nWidth, nHeight};
    HBRUSH hFace = ::CreateSolidBrush(kExpectedFace);
    ::FillRect(hDC, &rc, hFace);
    ::DeleteObject(hFace);

    // The looks in their precedence: disabled, pressed, hover, normal.
    if (!look.bEnabled) {
        PaintFrameRule(hDC, rc, kBlack, kBlack);
    } else {
        const GlowCircle circle = ButtonGlow(nWidth, nHeight, look.bHover != FALSE,
                                             look.bPressed != FALSE);
        PaintGlowRule(hDC, nWidth, nHeight, kExpectedGlow, circle);
        if (look.bPressed)
            PaintFrameRule(hDC, rc, kBlack, kGrey);
        else
            PaintFrameRule(hDC, rc, kGrey, kBlack);
    }

    // The text over the layers without a box: each pixel ANDed with the
    // text drawn black on white, so a glyph's pixels turn black and the
    // others keep their value. One line, centred both ways, unless the text
    // holds a line feed.
    static_assert(kExpectedText == RGB(0, 0, 0), "black text needs the one pass only");
    const UINT nFormat = std::strchr(pszText, '\n') ? (DT_CENTER | DT_VCENTER)
                                                    : (DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    Canvas mask(nWidth, nHeight, kWhite);
    DrawTextMask(mask, nWidth, nHeight, pszText, lf, nFormat);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const COLORREF crMask = mask.Pixel(x, y);
            if (crMask == kWhite)
                continue;
            const COLORREF crUnder = ::GetPixel(hDC, x, y);
            ::SetPixel(hDC, x, y,
                       RGB(GetRValue(crUnder) & GetRValue(crMask),
                           GetGValue(crUnder) & GetGValue(crMask),
                           GetBValue(crUnder) & GetBValue(crMask)));
        }
    }

    if (look.bFocused) {
        const RECT focus = {3, 3, nWidth - 3, nHeight - 3};
        PaintFrameRule(hDC, focus, kBlack, kBlack);
    }
}
