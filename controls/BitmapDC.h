// A memory DC compatible with the screen with one bitmap selected into it,
// for the length of one drawing operation: the previous bitmap goes back
// and the DC is deleted, once, when the object goes out of scope.
#pragma once

#include "afx/Dc.h"

class BitmapDC {
public:
    explicit BitmapDC(CBitmap* pBitmap)
    {
        if (m_dc.CreateCompatibleDC(nullptr))
            m_pOld = m_dc.SelectObject(pBitmap);
    }
    ~BitmapDC()
    {
        if (m_pOld)
            m_dc.SelectObject(m_pOld);
        m_dc.DeleteDC();
    }
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;

    // False when the DC could not be made or the bitmap not selected.
    bool IsReady() const { return m_pOld != nullptr; }
    CDC* DC() { return &m_dc; }

private:
    CDC m_dc;
    CBitmap* m_pOld = nullptr;
};
