// Whether a window's font draws Chinese, as the demonstration checks before
// it takes the notice's picture: the notice's font, a Latin font, and no
// window at all. The Latin font is the machine's: where it is missing, Wine
// substitutes another, and that case says so instead of judging.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

#include "host/instruments/ChineseGlyphs.h"

namespace {

struct FontCase {
    const char* pszFace;
    BYTE nCharset;
    bool bDrawsChinese;
};

class StaticWithFont {
public:
    explicit StaticWithFont(const FontCase& font)
    {
        m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 30, nullptr, nullptr,
                                 nullptr, nullptr);
        LOGFONTA lf = {};
        lf.lfHeight = -12;
        lf.lfCharSet = font.nCharset;
        lstrcpynA(lf.lfFaceName, font.pszFace, LF_FACESIZE);
        m_hFont = CreateFontIndirectA(&lf);
        SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
    }
    ~StaticWithFont()
    {
        DestroyWindow(m_hWnd);
        DeleteObject(m_hFont);
    }
    HWND Get() const { return m_hWnd; }
    bool HasFace(const char* pszFace) const
    {
        HDC hDC = GetDC(m_hWnd);
        HGDIOBJ hOld = SelectObject(hDC, m_hFont);
        char szFace[LF_FACESIZE] = {};
        GetTextFaceA(hDC, LF_FACESIZE, szFace);
        SelectObject(hDC, hOld);
        ReleaseDC(m_hWnd, hDC);
        return lstrcmpiA(szFace, pszFace) == 0;
    }

private:
    HWND m_hWnd;
    HFONT m_hFont;
};

}   // namespace

TEST(ChineseGlyphs, TheNoticesFontDrawsChineseAndALatinFontDoesNot)
{
    const FontCase cases[] = {
        {"宋体", GB2312_CHARSET, true},
        {"DejaVu Sans Mono", ANSI_CHARSET, false},
    };
    for (const FontCase& font : cases) {
        StaticWithFont window(font);
        ASSERT_TRUE(window.Get());
        if (!font.bDrawsChinese && !window.HasFace(font.pszFace)) {
            std::printf("%s is not installed: its case is not judged here\n", font.pszFace);
            continue;
        }
        EXPECT_EQ(FontDrawsChinese(window.Get()), font.bDrawsChinese) << font.pszFace;
    }
    EXPECT_FALSE(FontDrawsChinese(nullptr));
}
