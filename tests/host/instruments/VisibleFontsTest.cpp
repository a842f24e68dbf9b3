// The fonts a run needs are visible to Wine: some font at all (without one
// the notice's edits fault as they are made), and Marlett, whose glyphs
// are the caption's buttons (without it the close button shows an "r").
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "host/instruments/VisibleFonts.h"

namespace {

std::string FaceDrawnFor(const char* pszFace, BYTE nCharset)
{
    LOGFONTA lf = {};
    lf.lfHeight = -13;
    lf.lfCharSet = nCharset;
    lstrcpynA(lf.lfFaceName, pszFace, LF_FACESIZE);
    HFONT hFont = CreateFontIndirectA(&lf);
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hFont);
    char szFace[LF_FACESIZE] = {};
    GetTextFaceA(hDC, LF_FACESIZE, szFace);
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    DeleteObject(hFont);
    return szFace;
}

TEST(VisibleFonts, SomeFontsAndTheCaptionButtonsMarlettAreVisible)
{
    EXPECT_GT(VisibleFontFamilies(), 1);
    EXPECT_EQ(FaceDrawnFor("Marlett", SYMBOL_CHARSET), "Marlett");
}

}   // namespace
