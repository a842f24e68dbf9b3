// GDI objects held by C++ objects: a wrapper owns the one handle it holds
// and deletes it in its destructor, so no path can leak it.
#pragma once

#include <windows.h>

#include "afx/Object.h"

class CDC;
class CGdiObject;

AFX_API HGDIOBJ AfxSafeHandle(const CGdiObject* pObject);

class AFX_API CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject();
    ~CGdiObject() override;

    HGDIOBJ m_hObject;

    // Null-safe: a null wrapper pointer answers a null handle.
    HGDIOBJ GetSafeHandle() const { return AfxSafeHandle(this); }
    operator HGDIOBJ() const { return m_hObject; }

    // Takes ownership; FALSE (and nothing taken) for a null handle or
    // while another handle is held.
    BOOL Attach(HGDIOBJ hObject);
    // Gives the handle back to the caller, who then owns it.
    HGDIOBJ Detach();
    // Deletes the held handle, if any.
    BOOL DeleteObject();

    int GetObject(int nCount, LPVOID pObject) const;

    // GDI objects have no permanent map: the wrapper is always a temporary
    // one of the handle's kind (brush, font, bitmap, region), owned by the
    // calling thread's temporary map and freed at idle. Null for a null
    // handle.
    static CGdiObject* FromHandle(HGDIOBJ hObject);
};

class AFX_API CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);

    BOOL CreateSolidBrush(COLORREF crColor);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH hBrush);
};

class AFX_API CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;

    BOOL CreateFontIndirect(const LOGFONTA* pLogFont);
    int GetLogFont(LOGFONTA* pLogFont) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT hFont);
};

class AFX_API CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;

    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitmap) const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP hBitmap);
};

class AFX_API CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn() = default;

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    static CRgn* FromHandle(HRGN hRgn);
};
