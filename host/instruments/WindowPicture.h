// A picture of a live window with its children, as they drew themselves:
// 32-bit pixels, top row first, written to and read from PNG files through
// GDI+.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class WindowPicture {
public:
    // Makes the window and its children paint themselves at once and copies
    // the window's surface, frame included. Under the display-less driver
    // every window has a surface of its own, so windows above it do not
    // show; parts beyond the screen come out black.
    bool Take(HWND hWnd);

    bool SavePng(const std::string& path) const;
    bool LoadPng(const std::string& path);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // As GetPixel answers it: 0x00BBGGRR.
    COLORREF Pixel(int x, int y) const;

    // Why the last operation failed.
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& error) const;

    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<uint32_t> m_pixels;   // 0x00RRGGBB, as a 32-bit DIB holds them
    mutable std::string m_error;
};
