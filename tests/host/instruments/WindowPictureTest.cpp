// Pictures of live windows: the pixels that the windows drew, through a PNG
// file and back, and Chinese text drawn with a real CJK font.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/instruments/WindowPicture.h"

namespace {

const char kPatternClass[] = "OstvanePictureTestPattern";

// Each window paints a pattern of its own, seeded by its user data, in
// which neighbouring pixels differ.
COLORREF PatternPixel(int x, int y, int nSeed)
{
    // The painter and the expectations share this formula. For x 3, y 4 and seed 5 it gives red 21
    // + 5 = 26, green 52 + 15 = 67 and blue 7 + 25 = 32; the masks wrap larger sums into a byte.
    return RGB((x * 7 + nSeed) & 0xFF, (y * 13 + nSeed * 3) & 0xFF, ((x ^ y) + nSeed * 5) & 0xFF);
}

LRESULT CALLBACK PatternProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == WM_ERASEBKGND)
        return 1;
    if (nMessage != WM_PAINT)
        return DefWindowProcA(hWnd, nMessage, wParam, lParam);
    PAINTSTRUCT paint;
    HDC hDc = BeginPaint(hWnd, &paint);
    RECT client;
    GetClientRect(hWnd, &client);
    int nSeed = static_cast<int>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    std::vector<uint32_t> pixels(static_cast<size_t>(client.right) * client.bottom);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            COLORREF c = PatternPixel(x, y, nSeed);
            pixels[static_cast<size_t>(y) * client.right + x] = (GetRValue(c) << 16) |
                                                                (GetGValue(c) << 8) | GetBValue(c);
        }
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    SetDIBitsToDevice(hDc, 0, 0, client.right, client.bottom, 0, 0, 0, client.bottom, pixels.data(),
                      &info, DIB_RGB_COLORS);
    EndPaint(hWnd, &paint);
    return 0;
}

// A window for one test, destroyed at its end.
class TestWindow {
public:
    TestWindow(const char* pszClass, const char* pszText, DWORD nStyle, int x, int y, int cx,
               int cy, HWND hParent, int nSeed)
    {
        m_hWnd = CreateWindowExA(0, pszClass, pszText, nStyle, x, y, cx, cy, hParent, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(m_hWnd, nullptr) << pszClass << ", error " << GetLastError();
        // User data can only be set once the window exists. WM_PAINT normally waits until messages
        // are retrieved or an update is forced, so the pattern is painted with this seed even
        // though the window is created visible.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, nSeed);
    }
    ~TestWindow()
    {
        if (m_hWnd)
            DestroyWindow(m_hWnd);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

class WindowPictureTest : public testing::Test {
protected:
    // The class is registered once for the suite, before any test creates a pattern window.
    static void SetUpTestSuite()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = PatternProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kPatternClass;
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClassA(&windowClass);
    }

    // A file in the temporary directory, removed afterwards.
    std::string PictureFile(const char* pszName)
    {
        char szTemp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, szTemp);
        m_files.push_back(std::string(szTemp) + "ostvane-" + std::to_string(GetCurrentProcessId()) +
                          "-" + pszName);
        return m_files.back();
    }

    // A recorded name may never have become a file, as with "never.png"; the delete then fails and
    // its result is ignored.
    void TearDown() override
    {
        for (const std::string& file : m_files)
            DeleteFileA(file.c_str());
    }

    std::vector<std::string> m_files;
};

// A parent with a child inside it, both without frames: every pixel of the
// picture is known.
TEST_F(WindowPictureTest, HoldsWhatTheWindowAndItsChildDrew)
{
    // A popup without border or caption is all client area, so the picture measures exactly 120 by
    // 80. WS_CLIPCHILDREN keeps the parent from painting over the child.
    TestWindow parent(kPatternClass, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 30, 40, 120, 80,
                      nullptr, 1);
    // Declared after the parent, the child is destroyed first; the other way round, the parent
    // would take it along and leave a stale handle.
    TestWindow child(kPatternClass, "", WS_CHILD | WS_VISIBLE, 50, 20, 40, 30, parent.Get(), 77);
    WindowPicture picture;
    ASSERT_TRUE(picture.Take(parent.Get())) << picture.Error();
    ASSERT_EQ(picture.Width(), 120);
    ASSERT_EQ(picture.Height(), 80);
    int nWrong = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) {
            bool bChild = x >= 50 && x < 90 && y >= 20 && y < 50;
            // The child paints in its own coordinates, so its origin is subtracted: picture pixel
            // (60, 25) must equal the child's (10, 5) with seed 77.
            COLORREF expected = bChild ? PatternPixel(x - 50, y - 20, 77) : PatternPixel(x, y, 1);
            // The counter rises for each wrong pixel, since the right side runs only on a
            // mismatch, but only the first five are reported one by one.
            if (picture.Pixel(x, y) != expected && nWrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex
                              << picture.Pixel(x, y) << " instead of " << expected;
        }
    }
    EXPECT_EQ(nWrong, 0);
}

TEST_F(WindowPictureTest, APngFileReadsBackPixelForPixel)
{
    TestWindow window(kPatternClass, "", WS_POPUP | WS_VISIBLE, 10, 10, 97, 61, nullptr, 5);
    WindowPicture taken;
    ASSERT_TRUE(taken.Take(window.Get())) << taken.Error();
    std::string file = PictureFile("roundtrip.png");
    ASSERT_TRUE(taken.SavePng(file)) << taken.Error();

    std::ifstream in(file, std::ios::binary);
    std::string head(8, '\0');
    in.read(&head[0], 8);
    // The eight-byte PNG signature contains a CR LF pair and a lone LF, so the file has to be read
    // in binary mode to compare equal.
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");

    WindowPicture read;
    ASSERT_TRUE(read.LoadPng(file)) << read.Error();
    ASSERT_EQ(read.Width(), taken.Width());
    ASSERT_EQ(read.Height(), taken.Height());
    int nWrong = 0;
    for (int y = 0; y < read.Height(); ++y) {
        for (int x = 0; x < read.Width(); ++x)
            nWrong += read.Pixel(x, y) != taken.Pixel(x, y);
    }
    EXPECT_EQ(nWrong, 0);
    // This checks against the formula itself: two pictures that were wrong in the same way would
    // still match each other above.
    EXPECT_EQ(read.Pixel(3, 4), PatternPixel(3, 4, 5));
}

TEST_F(WindowPictureTest, WithoutAWindowOrAFolderThereIsNoPicture)
{
    WindowPicture picture;
    EXPECT_FALSE(picture.Take(nullptr));
    EXPECT_FALSE(picture.Error().empty());
    EXPECT_FALSE(picture.SavePng(PictureFile("never.png"))) << "nothing taken yet";

    TestWindow window(kPatternClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, 2);
    // The same object is used again: an earlier failure must not stop a later Take.
    ASSERT_TRUE(picture.Take(window.Get())) << picture.Error();
    EXPECT_FALSE(picture.SavePng("C:\\no-such-folder\\picture.png"));
    EXPECT_FALSE(picture.LoadPng("C:\\no-such-folder\\picture.png"));
    EXPECT_EQ(picture.Width(), 20) << "a failed read keeps the picture";
}

// The dialog font of the client's notice asks for SimSun in GB2312; the
// glyphs must come from a real CJK font, not boxes.
TEST_F(WindowPictureTest, ChineseTextIsDrawnWithACjkFont)
{
    struct Font {
        HFONT hFont = CreateFontA(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH, "宋体");
        ~Font() { DeleteObject(hFont); }
    } font;
    HFONT hFont = font.hFont;
    ASSERT_NE(hFont, nullptr);
    TestWindow window("STATIC", "升级通知", WS_POPUP | WS_VISIBLE | SS_LEFT, 0, 0, 160, 24, nullptr,
                      0);
    SendMessageA(window.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);

    HDC hDc = GetDC(window.Get());
    HGDIOBJ hPrevious = SelectObject(hDc, hFont);
    WORD glyphs[4] = {};
    DWORD nGlyphs = GetGlyphIndicesW(hDc, L"\x5347\x7ea7\x901a\x77e5", 4, glyphs,
                                     GGI_MARK_NONEXISTING_GLYPHS);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(hDc, &metrics);
    SIZE first = {};
    GetTextExtentPoint32A(hDc, "升", 2, &first);
    SelectObject(hDc, hPrevious);
    ReleaseDC(window.Get(), hDc);

    EXPECT_EQ(nGlyphs, 4u);
    for (WORD glyph : glyphs)
        EXPECT_NE(glyph, 0xFFFF) << "a character without a glyph";
    EXPECT_EQ(metrics.tmCharSet, GB2312_CHARSET);
    ASSERT_GT(first.cx, 8);

    WindowPicture picture;
    ASSERT_TRUE(picture.Take(window.Get())) << picture.Error();
    std::string file = PictureFile("cjk.png");
    ASSERT_TRUE(picture.SavePng(file)) << picture.Error();
    ASSERT_TRUE(picture.LoadPng(file)) << picture.Error();
    // Ink in each of the first two character cells, and not the same ink:
    // a missing glyph draws one box for every character.
    int nInk[2] = {};
    int nDiffering = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < first.cx; ++x) {
            bool bInk0 = GetGValue(picture.Pixel(x, y)) < 0x80;
            bool bInk1 = GetGValue(picture.Pixel(x + first.cx, y)) < 0x80;
            nInk[0] += bInk0;
            nInk[1] += bInk1;
            nDiffering += bInk0 != bInk1;
        }
    }
    EXPECT_GT(nInk[0], 20);
    EXPECT_GT(nInk[1], 20);
    EXPECT_GT(nDiffering, 20);
}

}   // namespace
