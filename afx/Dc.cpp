/*
 * Puts GDI device context calls behind one handle, m_hDC. A DC enters through Attach or
 * CreateCompatibleDC and leaves through Detach or DeleteDC; the destructor deletes whatever is
 * still held. The brush, font and bitmap selections funnel into the CGdiObject overload, and solid
 * filling and framing rest on one FillSolidRect. Colour and drawing calls hand m_hDC straight to
 * GDI.
 */
#include "afx/Dc.h"

#include "afx/TempMaps.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

HDC AfxSafeHdc(const CDC* pDC)
{
    return pDC ? pDC->m_hDC : nullptr;
}

CDC::CDC() : m_hDC(nullptr) {}

CDC::~CDC()
{
    DeleteDC();
}

BOOL CDC::Attach(HDC hDC)
{
    // Refusing a second handle keeps the held DC from being lost undeleted; refusing null lets a
    // failed creation pass through as FALSE.
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    return hDC;
}

BOOL CDC::DeleteDC()
{
    // Detaching first leaves m_hDC null whatever GDI answers, so a second call, or the destructor
    // after it, deletes nothing.
    HDC hDC = Detach();
    return hDC ? ::DeleteDC(hDC) : FALSE;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // Tested before creating: Attach would refuse the new DC, and nothing would then delete it.
    if (m_hDC)
        return FALSE;
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

CDC* CDC::FromHandle(HDC hDC)
{
    return hDC ? AfxTempDC(hDC) : nullptr;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (!m_hDC || !pObject || !pObject->m_hObject)
        return nullptr;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    // The inner cast picks the CGdiObject overload; without it this method would call itself. The
    // outer cast holds because GDI answers the previous object of the same kind, here a brush.
    return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(pBrush)));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(pFont)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(pBitmap)));
}

int CDC::SelectObject(CRgn* pRgn)
{
    if (!m_hDC || !pRgn)
        return ERROR;
    // GDI clips with a copy of the region, and the result is a region complexity code, not the
    // previous region. An empty CRgn passes null, which removes the clipping.
    return ::SelectClipRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    if (!m_hDC)
        return nullptr;
    HGDIOBJ hStock = ::GetStockObject(nIndex);
    return hStock ? CGdiObject::FromHandle(::SelectObject(m_hDC, hStock)) : nullptr;
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return ::SetTextColor(m_hDC, crColor);
}

COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hDC);
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return ::SetBkColor(m_hDC, crColor);
}

COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hDC);
}

int CDC::SetBkMode(int nBkMode)
{
    return ::SetBkMode(m_hDC, nBkMode);
}

int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hDC);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor)
{
    // An opaque empty text paints the rectangle in the background colour;
    // the DC's own background colour is put back afterwards.
    COLORREF crOld = ::SetBkColor(m_hDC, crColor);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, crOld);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor)
{
    RECT rc = {x, y, x + cx, y + cy};
    FillSolidRect(&rc, crColor);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF crTopLeft, COLORREF crBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, crTopLeft, crBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight)
{
    // The four strips leave two corners to the second colour. At (0, 0) with cx 4 and cy 3, the
    // top covers x 0 to 2 and the left y 0 to 1; the right column x = 3 and the bottom row y = 2
    // run full length and take (3, 0) and (0, 2).
    FillSolidRect(x, y, cx - 1, 1, crTopLeft);
    FillSolidRect(x, y, 1, cy - 1, crTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, crBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, crBottomRight);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(pBrush->m_hObject) : nullptr);
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    return pRgn ? ::PaintRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject)) : FALSE;
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    return ::GetClipBox(m_hDC, lpRect);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                    dwRop);
}

int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    return ::SetPixel(m_hDC, x, y, crColor);
}
