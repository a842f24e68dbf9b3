/*
 * Copies a window's surface into a plain pixel array and moves that array to and from PNG files.
 * Take paints the window into a temporary DIB and copies its bits out; SavePng wraps the stored
 * pixels in a GDI+ bitmap, and LoadPng fills the same array from a decoded file. The small owner
 * classes release GDI and GDI+ objects in reverse order of declaration, so the order of the locals
 * in these methods matters. Failures go through Fail, which keeps the reason for Error.
 */
#include "host/instruments/WindowPicture.h"

#include <objidl.h>

#include <gdiplus.h>

#include <cstring>
#include <string>

#include "host/sim/SystemErrorText.h"

namespace gdip = Gdiplus::DllExports;

namespace {

// A GDI handle that is freed with the given call when it goes.
template <typename T, BOOL(WINAPI* Free)(T)>
class Owned {
public:
    explicit Owned(T handle) : m_handle(handle) {}
    ~Owned()
    {
        if (m_handle)
            Free(m_handle);
    }
    // A copy would free the same handle a second time.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T Get() const { return m_handle; }

private:
    T m_handle;
};

using MemoryDc = Owned<HDC, DeleteDC>;
using GdiObject = Owned<HGDIOBJ, DeleteObject>;

// The DC of the whole window, frame included. It goes back through ReleaseDC, which needs the
// window as well, so Owned with its one-argument call does not fit.
class WindowDc {
public:
    explicit WindowDc(HWND hWnd) : m_hWnd(hWnd), m_hDc(GetWindowDC(hWnd)) {}
    ~WindowDc()
    {
        if (m_hDc)
            ReleaseDC(m_hWnd, m_hDc);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const { return m_hDc; }

private:
    HWND m_hWnd;
    HDC m_hDc;
};

// Selects an object into a DC and puts the previous one back.
class Selection {
public:
    Selection(HDC hDc, HGDIOBJ hObject) : m_hDc(hDc), m_hPrevious(SelectObject(hDc, hObject)) {}
    ~Selection()
    {
        if (m_hPrevious)
            SelectObject(m_hDc, m_hPrevious);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC m_hDc;
    HGDIOBJ m_hPrevious;
};

// GDI+ objects may exist only between startup and shutdown, so a session has to be declared before
// any GdiplusBitmap in the same scope.
class GdiplusSession {
public:
    GdiplusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        m_bStarted = Gdiplus::GdiplusStartup(&m_nToken, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusSession()
    {
        if (m_bStarted)
            Gdiplus::GdiplusShutdown(m_nToken);
    }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    bool IsStarted() const { return m_bStarted; }

private:
    ULONG_PTR m_nToken = 0;
    bool m_bStarted = false;
};

class GdiplusBitmap {
public:
    GdiplusBitmap() = default;
    ~GdiplusBitmap()
    {
        if (m_pBitmap)
            gdip::GdipDisposeImage(m_pBitmap);
    }
    GdiplusBitmap(const GdiplusBitmap&) = delete;
    GdiplusBitmap& operator=(const GdiplusBitmap&) = delete;
    // For the GDI+ calls that create a bitmap. Use it once per object: a second result would
    // overwrite the first without disposing of it.
    Gdiplus::GpBitmap** Out() { return &m_pBitmap; }
    Gdiplus::GpBitmap* Get() const { return m_pBitmap; }

private:
    Gdiplus::GpBitmap* m_pBitmap = nullptr;
};

// The length includes the terminating zero because the input length is -1: "ab" gives 3, and the
// final resize leaves 2 characters. A failed conversion gives 0, and the one-character string then
// shrinks to an empty one.
std::wstring Wide(const std::string& text)
{
    int nLength = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(nLength > 0 ? nLength : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], nLength);
    wide.resize(wide.size() - 1);
    return wide;
}

bool FindEncoder(const wchar_t* pszMimeType, CLSID* pClsid)
{
    UINT nCount = 0;
    UINT nBytes = 0;
    if (gdip::GdipGetImageEncodersSize(&nCount, &nBytes) != Gdiplus::Ok || nCount == 0)
        return false;
    // The size in bytes exceeds nCount structures, since the strings that the entries point to lie
    // in the same buffer.
    std::vector<uint8_t> buffer(nBytes);
    auto* pCodecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (gdip::GdipGetImageEncoders(nCount, nBytes, pCodecs) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < nCount; ++i) {
        if (pCodecs[i].MimeType && std::wcscmp(pCodecs[i].MimeType, pszMimeType) == 0) {
            *pClsid = pCodecs[i].Clsid;
            return true;
        }
    }
    return false;
}

}   // namespace

// Returns false so that a caller can record the reason and leave in one statement. It is const,
// with m_error mutable, because SavePng is const; a later success does not clear the text.
bool WindowPicture::Fail(const std::string& error) const
{
    m_error = error;
    return false;
}

// Swaps red and blue between the stored order and COLORREF: 0x00112233 comes back as 0x00332211.
// Before a picture is taken both sizes are 0, so any position gives CLR_INVALID.
COLORREF WindowPicture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return CLR_INVALID;
    uint32_t n = m_pixels[static_cast<size_t>(y) * m_nWidth + x];
    return RGB((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
}

// The members change only after the copy has succeeded, so a failed call leaves the earlier
// picture in place.
bool WindowPicture::Take(HWND hWnd)
{
    RECT rect;
    if (!IsWindow(hWnd) || !GetWindowRect(hWnd, &rect))
        return Fail("no such window");
    int nWidth = rect.right - rect.left;
    int nHeight = rect.bottom - rect.top;
    if (nWidth <= 0 || nHeight <= 0)
        return Fail("the window has no size");
    RedrawWindow(hWnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = -nHeight;   // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    MemoryDc memory(CreateCompatibleDC(nullptr));
    GdiObject dib(CreateDIBSection(memory.Get(), &info, DIB_RGB_COLORS, &pBits, nullptr, 0));
    if (!memory.Get() || !dib.Get() || !pBits)
        return Fail("no bitmap for the picture");
    // Declared after the DC and the bitmap, so it is undone first: a bitmap still selected into a
    // DC cannot be deleted.
    Selection selected(memory.Get(), dib.Get());
    {
        WindowDc window(hWnd);
        if (!window.Get() ||
            !BitBlt(memory.Get(), 0, 0, nWidth, nHeight, window.Get(), 0, 0, SRCCOPY))
            return Fail("the window's surface cannot be copied");
    }
    // GDI may batch its drawing; the bits must not be read directly before the copy has been
    // carried out.
    GdiFlush();

    auto* pPixels = static_cast<const uint32_t*>(pBits);
    m_pixels.assign(pPixels, pPixels + static_cast<size_t>(nWidth) * nHeight);
    // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is cleared to let equal
    // colours compare equal.
    for (uint32_t& n : m_pixels)
        n &= 0x00FFFFFF;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    return true;
}

bool WindowPicture::SavePng(const std::string& path) const
{
    if (m_pixels.empty())
        return Fail("no picture taken");
    GdiplusSession session;
    CLSID png;
    if (!session.IsStarted() || !FindEncoder(L"image/png", &png))
        return Fail("no PNG encoder");
    // GDI+ only reads the pixels while it writes the file.
    auto* pBits = reinterpret_cast<BYTE*>(const_cast<uint32_t*>(m_pixels.data()));
    GdiplusBitmap bitmap;
    if (gdip::GdipCreateBitmapFromScan0(m_nWidth, m_nHeight, m_nWidth * 4, PixelFormat32bppRGB,
                                        pBits, bitmap.Out()) != Gdiplus::Ok)
        return Fail("no bitmap for the PNG file");
    Gdiplus::GpStatus status = gdip::GdipSaveImageToFile(bitmap.Get(), Wide(path).c_str(), &png,
                                                         nullptr);
    // With this status the cause is in the thread's last error code; other failures have only the
    // GDI+ status to show.
    if (status == Gdiplus::Win32Error)
        return Fail("cannot write " + path + ": " + SystemErrorText(GetLastError()));
    if (status != Gdiplus::Ok)
        return Fail("cannot write " + path + " (GDI+ status " + std::to_string(status) + ")");
    return true;
}

bool WindowPicture::LoadPng(const std::string& path)
{
    GdiplusSession session;
    if (!session.IsStarted())
        return Fail("no GDI+");
    GdiplusBitmap bitmap;
    if (gdip::GdipCreateBitmapFromFile(Wide(path).c_str(), bitmap.Out()) != Gdiplus::Ok)
        return Fail("cannot read " + path);
    UINT nWidth = 0;
    UINT nHeight = 0;
    gdip::GdipGetImageWidth(bitmap.Get(), &nWidth);
    gdip::GdipGetImageHeight(bitmap.Get(), &nHeight);
    Gdiplus::GpRect rect(0, 0, static_cast<INT>(nWidth), static_cast<INT>(nHeight));
    Gdiplus::BitmapData data = {};
    // The sizes start at 0, so a failed size query ends here as well.
    if (nWidth == 0 || nHeight == 0 ||
        gdip::GdipBitmapLockBits(bitmap.Get(), &rect, Gdiplus::ImageLockModeRead,
                                 PixelFormat32bppRGB, &data) != Gdiplus::Ok)
        return Fail("cannot decode " + path);

    m_nWidth = static_cast<int>(nWidth);
    m_nHeight = static_cast<int>(nHeight);
    m_pixels.resize(static_cast<size_t>(nWidth) * nHeight);
    for (UINT y = 0; y < nHeight; ++y) {
        // Stride is in bytes and the pointer steps in pixels: with a stride of 12, row 2 starts 6
        // pixels in. The signed cast keeps the offset right for a negative stride.
        auto* pRow = static_cast<const uint32_t*>(data.Scan0) +
                     static_cast<ptrdiff_t>(y) * data.Stride / 4;
        for (UINT x = 0; x < nWidth; ++x)
            m_pixels[static_cast<size_t>(y) * nWidth + x] = pRow[x] & 0x00FFFFFF;
    }
    // Scan0 is valid only while the bits are locked, so this comes after the last row is copied.
    gdip::GdipBitmapUnlockBits(bitmap.Get(), &data);
    return true;
}
