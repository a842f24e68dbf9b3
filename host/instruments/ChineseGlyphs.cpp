#include "host/instruments/ChineseGlyphs.h"

namespace {

// The window's DC for one look, with the window's font selected; both are
// given back on every path.
class WindowFontDC {
public:
    explicit WindowFontDC(HWND hWnd) : m_hWnd(hWnd), m_hDC(GetDC(hWnd))
    {
        HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(hWnd, WM_GETFONT, 0, 0));
        if (m_hDC && hFont)
            m_hOldFont = SelectObject(m_hDC, hFont);
    }
    ~WindowFontDC()
    {
        if (m_hOldFont)
            SelectObject(m_hDC, m_hOldFont);
        if (m_hDC)
            ReleaseDC(m_hWnd, m_hDC);
    }
    WindowFontDC(const WindowFontDC&) = delete;
    WindowFontDC& operator=(const WindowFontDC&) = delete;

    HDC Get() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
    HGDIOBJ m_hOldFont = nullptr;
};

}   // namespace

bool FontDrawsChinese(HWND hWnd)
{
    if (!IsWindow(hWnd))
        return false;
    WindowFontDC dc(hWnd);
    if (!dc.Get())
        return false;
    // "升级版本": characters every state of the notice shows.
    const wchar_t kProbe[] = L"\u5347\u7EA7\u7248\u672C";
    WORD glyphs[4] = {};
    if (GetGlyphIndicesW(dc.Get(), kProbe, 4, glyphs, GGI_MARK_NONEXISTING_GLYPHS) != 4)
        return false;
    for (WORD glyph : glyphs) {
        if (glyph == 0xFFFF)
            return false;
    }
    return true;
}
