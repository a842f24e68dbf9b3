// The family's figures at 96 DPI and the DPI a window is drawn at: the
// scaling as a table worked out by hand, and where the DPI comes from.
#include <gtest/gtest.h>

#include <windows.h>

#include "controls/WindowDpi.h"

namespace {

// MulDiv rounds halves away from zero: 105 at 144 DPI is 157.5, so 158.
TEST(WindowDpi, FiguresScaleFrom96DpiAsTheSystemRounds)
{
    struct Case {
        int nPixels;
        int at96, at120, at144, at192;
    } const cases[] = {
        {105, 105, 131, 158, 210},      // the list's top under the window's
        {4, 4, 5, 6, 8},                // its other margins
        {19, 19, 24, 29, 38},           // the heading's height
        {800, 800, 1000, 1200, 1600},   // the column's width
        {3, 3, 4, 5, 6},                // the button's focus frame inside its edge
        {14, 14, 18, 21, 28},           // an edit's spin
        {1, 1, 1, 2, 2},                // a hairline, scaled, grows unevenly: it stays 1
        {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleFromBaseDpi(c.nPixels, 96), c.at96) << c.nPixels;
        EXPECT_EQ(ScaleFromBaseDpi(c.nPixels, 120), c.at120) << c.nPixels;
        EXPECT_EQ(ScaleFromBaseDpi(c.nPixels, 144), c.at144) << c.nPixels;
        EXPECT_EQ(ScaleFromBaseDpi(c.nPixels, 192), c.at192) << c.nPixels;
    }
}

UINT g_nAnswer = 0;
HWND g_hAsked = nullptr;
UINT WINAPI AnswerDpi(HWND hWnd)
{
    g_hAsked = hWnd;
    return g_nAnswer;
}

int ScreenDpi()
{
    HDC hScreen = GetDC(nullptr);
    int nDpi = GetDeviceCaps(hScreen, LOGPIXELSY);
    ReleaseDC(nullptr, hScreen);
    return nDpi;
}

// The window's own DPI where the system keeps one; the screen's where it
// has no such call, where the call knows no DPI for the window, or for no
// window.
TEST(WindowDpi, TheWindowsOwnWhereTheSystemHasItElseTheScreens)
{
    HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(hWnd, nullptr);
    const UINT nScreen = static_cast<UINT>(ScreenDpi());
    ASSERT_GT(nScreen, 0u);

    g_nAnswer = 168;
    EXPECT_EQ(WindowDpi(hWnd, AnswerDpi), 168u);
    EXPECT_EQ(g_hAsked, hWnd);
    g_nAnswer = 0;
    EXPECT_EQ(WindowDpi(hWnd, AnswerDpi), nScreen);
    EXPECT_EQ(WindowDpi(hWnd, nullptr), nScreen);
    g_hAsked = nullptr;
    g_nAnswer = 168;
    EXPECT_EQ(WindowDpi(nullptr, AnswerDpi), nScreen);
    EXPECT_EQ(g_hAsked, nullptr);

    // Wine has the per-window call (Windows from 10, version 1607, on), and
    // one DPI for every window: the screen's.
    ASSERT_NE(SystemDpiForWindow(), nullptr);
    EXPECT_EQ(SystemDpiForWindow()(hWnd), nScreen);
    EXPECT_EQ(WindowDpi(hWnd), nScreen);
    DestroyWindow(hWnd);
}

}   // namespace
