#include "controls/CxBitmap.h"

#include <cmath>
#include <cstring>

#include "controls/BitmapDC.h"

IMPLEMENT_DYNAMIC(CxBitmap, CBitmap)

CxBitmap::CxBitmap() = default;
CxBitmap::~CxBitmap() = default;

int CxBitmap::GetWidth() const
{
    BITMAP bm = {};
    GetBitmap(&bm);
    return bm.bmWidth;
}

int CxBitmap::GetHeight() const
{
    BITMAP bm = {};
    GetBitmap(&bm);
    return bm.bmHeight;
}

void CxBitmap::Fill(COLORREF crColor)
{
    BitmapDC target(this);
    if (target.IsReady())
        target.DC()->FillSolidRect(0, 0, GetWidth(), GetHeight(), crColor);
}

void CxBitmap::DrawGlow(COLORREF crColor, int x, int y, int nRadius)
{
    BitmapDC target(this);
    if (target.IsReady())
        ApplyGlow(target.DC(), crColor, x, y, nRadius);
}

void CxBitmap::ApplyGlow(CDC* pDC, COLORREF crColor, int x, int y, int nRadius)
{
    CRect box;
    pDC->GetClipBox(&box);
    const int nWidth = box.Width();
    const int nHeight = box.Height();
    const int gR = GetRValue(crColor);
    const int gG = GetGValue(crColor);
    const int gB = GetBValue(crColor);
    const double dRadius = nRadius;

    auto lighten = [](int glow, int pixel, double t) {
        int value = static_cast<int>(std::floor(glow * t + pixel));
        return value > 255 ? 255 : value;
    };
    for (int px = 0; px < nWidth; ++px) {
        for (int py = 0; py < nHeight; ++py) {
            const int dx = x - px;
            const int dy = y - py;
            const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            if (d - dRadius < 0.0) {
                const COLORREF crPixel = pDC->GetPixel(px, py);
                const double t = 1.0 - d / dRadius;
                pDC->SetPixel(px, py,
                              RGB(lighten(gR, GetRValue(crPixel), t),
                                  lighten(gG, GetGValue(crPixel), t),
                                  lighten(gB, GetBValue(crPixel), t)));
            }
        }
    }
}

void CxBitmap::Draw3dFrame(const RECT* pRect, COLORREF crTopLeft, COLORREF crBottomRight)
{
    BitmapDC target(this);
    if (target.IsReady() && pRect)
        target.DC()->Draw3dRect(pRect, crTopLeft, crBottomRight);
}

void CxBitmap::DrawMaskedText(const char* pszText, CRect rc, LOGFONTA lf, COLORREF crText,
                              UINT nFormat)
{
    if (!pszText)
        return;
    BitmapDC target(this);
    if (!target.IsReady())
        return;
    const int nWidth = GetWidth();
    const int nHeight = GetHeight();
    const int nLength = static_cast<int>(std::strlen(pszText));

    // The mask has the target's colour format, so that one block transfer
    // can cut the glyphs out and another can colour them.
    CBitmap mask;
    mask.CreateCompatibleBitmap(target.DC(), nWidth, nHeight);
    CFont font;
    font.CreateFontIndirect(&lf);
    CRgn whole;
    whole.CreateRectRgn(0, 0, nWidth, nHeight);

    BitmapDC maskDC(&mask);
    if (!maskDC.IsReady())
        return;
    CDC* pMask = maskDC.DC();
    CFont* pOldFont = font.m_hObject ? pMask->SelectObject(&font) : nullptr;

    // Black glyphs on white, ANDed in: the glyph pixels turn black.
    pMask->SetBkColor(RGB(255, 255, 255));
    pMask->SetTextColor(RGB(0, 0, 0));
    pMask->PaintRgn(&whole);
    pMask->DrawText(pszText, nLength, &rc, nFormat);
    target.DC()->BitBlt(0, 0, nWidth, nHeight, pMask, 0, 0, SRCAND);

    // Coloured glyphs on black, ORed in: the black glyph pixels take the
    // colour. For black text the first pass already is the result.
    if (crText != RGB(0, 0, 0)) {
        CBrush black;
        black.CreateSolidBrush(RGB(0, 0, 0));
        CRect all(0, 0, nWidth, nHeight);
        pMask->FillRect(&all, &black);
        pMask->SetBkColor(RGB(0, 0, 0));
        pMask->SetTextColor(crText);
        pMask->DrawText(pszText, nLength, &rc, nFormat);
        target.DC()->BitBlt(0, 0, nWidth, nHeight, pMask, 0, 0, SRCPAINT);
    }
    if (pOldFont)
        pMask->SelectObject(pOldFont);
}
