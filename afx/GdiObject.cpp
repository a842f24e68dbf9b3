/*
 * Holds GDI brushes, fonts, bitmaps and regions in C++ objects that delete them. Each creation
 * method passes its new handle to Attach, and the base destructor deletes what Detach has not
 * released. The FromHandle methods instead go through the temporary wrappers for handles that
 * someone else owns.
 */
#include "afx/GdiObject.h"

#include "afx/Dc.h"
#include "afx/TempMaps.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

HGDIOBJ AfxSafeHandle(const CGdiObject* pObject)
{
    return pObject ? pObject->m_hObject : nullptr;
}

CGdiObject::CGdiObject() : m_hObject(nullptr) {}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // An object holds one handle for life or until Detach or DeleteObject; null from a failed
    // creation answers FALSE.
    if (!hObject || m_hObject)
        return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    HGDIOBJ hObject = Detach();
    return hObject ? ::DeleteObject(hObject) : FALSE;
}

int CGdiObject::GetObject(int nCount, LPVOID pObject) const
{
    return m_hObject ? ::GetObjectA(m_hObject, nCount, pObject) : 0;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return hObject ? AfxTempGdiObject(hObject) : nullptr;
}

CBrush::CBrush(COLORREF crColor)
{
    // A constructor returns nothing, so a failed creation shows only as a null m_hObject.
    CreateSolidBrush(crColor);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    // Tested first, because a brush created now would be refused by Attach and never deleted.
    if (m_hObject)
        return FALSE;
    return Attach(::CreateSolidBrush(crColor));
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    // The cast is unchecked, so the handle must really be a brush.
    return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush));
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* pLogFont)
{
    if (m_hObject || !pLogFont)
        return FALSE;
    return Attach(::CreateFontIndirectA(pLogFont));
}

int CFont::GetLogFont(LOGFONTA* pLogFont) const
{
    return GetObject(sizeof(LOGFONTA), pLogFont);
}

CFont* CFont::FromHandle(HFONT hFont)
{
    return static_cast<CFont*>(CGdiObject::FromHandle(hFont));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    if (m_hObject || !pDC)
        return FALSE;
    // The format follows pDC: a fresh memory DC holds a monochrome bitmap and would give a
    // monochrome one.
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitmap) const
{
    return GetObject(sizeof(BITMAP), pBitmap);
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    if (m_hObject)
        return FALSE;
    // Right and bottom edges are excluded: (0, 0, 10, 10) covers pixels 0 to 9.
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

CRgn* CRgn::FromHandle(HRGN hRgn)
{
    return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn));
}
