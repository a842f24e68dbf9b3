// A device context held by a C++ object. A DC that the object created (or
// was given with Attach) is deleted by its destructor; a DC that belongs to
// someone else must be handed back with Detach first.
#pragma once

#include <windows.h>

#include "afx/GdiObject.h"

class CDC;
AFX_API HDC AfxSafeHdc(const CDC* pDC);

class AFX_API CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC();
    ~CDC() override;

    HDC m_hDC;

    // Null-safe: a null wrapper pointer answers a null handle.
    HDC GetSafeHdc() const { return AfxSafeHdc(this); }
    operator HDC() const { return m_hDC; }

    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL DeleteDC();
    // A memory DC compatible with the given DC, or with the screen for null.
    BOOL CreateCompatibleDC(CDC* pDC);

    // A temporary wrapper of a DC that belongs to someone else, freed at
    // idle without deleting the DC. Null for a null handle.
    static CDC* FromHandle(HDC hDC);

    // Selections answer the object that was selected before, as a
    // temporary wrapper, so that the caller can put it back.
    CGdiObject* SelectObject(CGdiObject* pObject);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectStockObject(int nIndex);

    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;

    void FillSolidRect(LPCRECT lpRect, COLORREF crColor);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
    // A one-pixel frame on the outermost pixels inside the rectangle: top
    // and left in the first colour, right and bottom (with the top-right
    // and bottom-left corners) in the second.
    void Draw3dRect(LPCRECT lpRect, COLORREF crTopLeft, COLORREF crBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    BOOL PaintRgn(CRgn* pRgn);
    int GetClipBox(LPRECT lpRect) const;
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF crColor);
};

// The DC of a message for its handler: the thread's temporary wrapper, or,
// when memory for one runs out, a wrapper of this object's own, so that a
// handler never gets null for a DC the message carries. The handle stays
// its owner's either way.
class CMessageDC {
public:
    explicit CMessageDC(HDC hDC) : m_pDC(CDC::FromHandle(hDC))
    {
        if (!m_pDC && hDC) {
            m_own.m_hDC = hDC;
            m_pDC = &m_own;
        }
    }
    ~CMessageDC() { m_own.m_hDC = nullptr; }
    CMessageDC(const CMessageDC&) = delete;
    CMessageDC& operator=(const CMessageDC&) = delete;

    CDC* Get() const { return m_pDC; }

private:
    CDC m_own;
    CDC* m_pDC;
};
