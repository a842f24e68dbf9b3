// A 32-bit top-down DIB section selected into a memory DC of its own, for
// the length of one operation: pixels 0x00RRGGBB in memory, reachable by
// block transfers from and to any DC. Both are released once, at the end.
#pragma once

#include <windows.h>

// The header of a 32-bit top-down image: pixels 0x00RRGGBB, row 0 first.
inline BITMAPINFO TopDown32BitmapInfo(int nWidth, int nHeight)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = nWidth;
    bi.bmiHeader.biHeight = -nHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

class PixelBlock {
public:
    PixelBlock(int nWidth, int nHeight)
    {
        BITMAPINFO bi = TopDown32BitmapInfo(nWidth, nHeight);
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_hDC = ::CreateCompatibleDC(nullptr);
        if (m_hBitmap && m_hDC) {
            m_hOld = ::SelectObject(m_hDC, m_hBitmap);
            if (m_hOld)
                m_pPixels = static_cast<DWORD*>(pBits);
        }
    }
    ~PixelBlock()
    {
        if (m_hOld)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hDC)
            ::DeleteDC(m_hDC);
        if (m_hBitmap)
            ::DeleteObject(m_hBitmap);
    }
    PixelBlock(const PixelBlock&) = delete;
    PixelBlock& operator=(const PixelBlock&) = delete;

    // Null when the section or the DC could not be made.
    DWORD* Pixels() const { return m_pPixels; }
    HDC DC() const { return m_hDC; }

private:
    HBITMAP m_hBitmap = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pPixels = nullptr;
};
