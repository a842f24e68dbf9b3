#include "controls/CxBitmap.h"

#include <cstring>
#include <memory>
#include <new>

#include "controls/BitmapDC.h"
#include "controls/GlowArithmetic.h"
#include "controls/PixelBlock.h"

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
    if (GlowInPlace(crColor, x, y, nRadius))
        return;
    BitmapDC target(this);
    if (target.IsReady())
        ApplyGlow(target.DC(), crColor, x, y, nRadius);
}

bool CxBitmap::GlowInPlace(COLORREF crColor, int x, int y, int nRadius)
{
    // Selected into no DC between operations, the bitmap can be read and
    // written whole, with no DC of its own: selecting a bitmap costs more
    // than the glow's arithmetic on a button. A DC of the bitmap's would
    // clip to exactly the bitmap, so the result is the same.
    BITMAP bm = {};
    if (!m_hObject || !GetBitmap(&bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0 ||
        bm.bmBitsPixel * bm.bmPlanes < 15)
        return false;
    const size_t nPixels = static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight);
    std::unique_ptr<DWORD[]> pixels(new (std::nothrow) DWORD[nPixels]);
    // A memory DC costs far less than the screen's own; GetDIBits only
    // needs one for its colour format.
    CDC memory;
    if (!pixels || !memory.CreateCompatibleDC(nullptr))
        return false;
    BITMAPINFO bi = TopDown32BitmapInfo(bm.bmWidth, bm.bmHeight);
    HBITMAP hBitmap = static_cast<HBITMAP>(m_hObject);
    const UINT nLines = static_cast<UINT>(bm.bmHeight);
    const bool bRead = ::GetDIBits(memory.m_hDC, hBitmap, 0, nLines, pixels.get(), &bi,
                                   DIB_RGB_COLORS) == static_cast<int>(nLines);
    if (bRead) {
        GlowPixels(pixels.get(), bm.bmWidth, bm.bmHeight, crColor, x, y, nRadius);
        ::SetDIBits(memory.m_hDC, hBitmap, 0, nLines, pixels.get(), &bi, DIB_RGB_COLORS);
    }
    return bRead;
}

namespace {

// Whether a round trip through 32-bit pixels gives back exactly what
// GetPixel reads and SetPixel writes on the DC: true for bitmaps of 15 bits
// a pixel and more, whose channels widen and narrow without loss, and for
// plain device coordinates. A palette maps to its nearest entry and a
// monochrome bitmap through the DC's colours, so those stay per pixel.
bool RoundTripsExactly(HDC hDC)
{
    if (::GetMapMode(hDC) != MM_TEXT || ::GetGraphicsMode(hDC) != GM_COMPATIBLE)
        return false;
    int nBits = ::GetDeviceCaps(hDC, BITSPIXEL);
    if (::GetObjectType(hDC) == OBJ_MEMDC) {
        BITMAP bm = {};
        if (!::GetObjectA(::GetCurrentObject(hDC, OBJ_BITMAP), sizeof bm, &bm))
            return false;
        nBits = bm.bmBitsPixel * bm.bmPlanes;
    }
    return nBits >= 15;
}

void GlowEachPixel(CDC* pDC, COLORREF crColor, int x, int y, int nRadius, int nWidth, int nHeight)
{
    const double dRadius = nRadius;
    for (int px = 0; px < nWidth; ++px) {
        for (int py = 0; py < nHeight; ++py) {
            double t;
            if (!GlowShare(x - px, y - py, dRadius, &t))
                continue;
            const COLORREF crPixel = pDC->GetPixel(px, py);
            pDC->SetPixel(px, py,
                          RGB(GlowChannel(GetRValue(crColor), GetRValue(crPixel), t),
                              GlowChannel(GetGValue(crColor), GetGValue(crPixel), t),
                              GlowChannel(GetBValue(crColor), GetBValue(crPixel), t)));
        }
    }
}

}   // namespace

void CxBitmap::ApplyGlow(CDC* pDC, COLORREF crColor, int x, int y, int nRadius)
{
    CRect box;
    pDC->GetClipBox(&box);
    const int nWidth = box.Width();
    const int nHeight = box.Height();
    if (nWidth <= 0 || nHeight <= 0)
        return;
    if (!RoundTripsExactly(pDC->m_hDC)) {
        GlowEachPixel(pDC, crColor, x, y, nRadius, nWidth, nHeight);
        return;
    }
    // One read, the arithmetic in memory, one write. The write passes the
    // DC's clip region as SetPixel would; unlit pixels go back unchanged.
    PixelBlock block(nWidth, nHeight);
    if (!block.Pixels())
        return;
    if (!::BitBlt(block.DC(), 0, 0, nWidth, nHeight, pDC->m_hDC, 0, 0, SRCCOPY))
        return;
    ::GdiFlush();
    GlowPixels(block.Pixels(), nWidth, nHeight, crColor, x, y, nRadius);
    ::BitBlt(pDC->m_hDC, 0, 0, nWidth, nHeight, block.DC(), 0, 0, SRCCOPY);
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
