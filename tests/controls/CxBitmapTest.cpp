// The off-screen drawing operations, read back pixel by pixel from real
// GDI bitmaps.
#include <gtest/gtest.h>

#include <vector>

#include "controls/CxBitmap.h"
#include "tests/afx/WindowTestKit.h"

namespace {

// A screen-compatible bitmap of the given size filled with one colour.
struct TestBitmap {
    // The bitmap is made compatible with the screen DC because one made from a fresh memory DC
    // would be monochrome and lose the colours.
    TestBitmap(int nWidth, int nHeight, COLORREF crFill)
    {
        CDC screen;
        screen.Attach(GetDC(nullptr));
        bitmap.CreateCompatibleBitmap(&screen, nWidth, nHeight);
        // Detach comes first so that the CDC destructor does not delete a DC that was borrowed
        // with GetDC and has to go back through ReleaseDC.
        ReleaseDC(nullptr, screen.Detach());
        bitmap.Fill(crFill);
    }
    COLORREF Pixel(int x, int y)
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        COLORREF cr = dc.GetPixel(x, y);
        // A bitmap can be selected into only one DC at a time, so it is taken out again before the
        // next drawing call needs it.
        dc.SelectObject(pOld);
        return cr;
    }
    std::vector<COLORREF> Pixels()
    {
        std::vector<COLORREF> all;
        // Row by row, so pixel (x, y) lands at index y * width + x; the multi-line text test
        // relies on this order.
        for (int y = 0; y < bitmap.GetHeight(); ++y)
            for (int x = 0; x < bitmap.GetWidth(); ++x)
                all.push_back(Pixel(x, y));
        return all;
    }
    CxBitmap bitmap;
};

const COLORREF kFace = RGB(212, 208, 200);
const COLORREF kGlow = RGB(242, 238, 230);

TEST(CxBitmap, SizesComeFromTheAttachedBitmap)
{
    TestBitmap image(75, 23, kFace);
    EXPECT_EQ(image.bitmap.GetWidth(), 75);
    EXPECT_EQ(image.bitmap.GetHeight(), 23);
    EXPECT_EQ(image.Pixel(0, 0), kFace);
    // The last pixel of a 75 x 23 bitmap: Fill has to reach the far edges.
    EXPECT_EQ(image.Pixel(74, 22), kFace);

    CxBitmap empty;
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(empty.GetHeight(), 0);
    empty.Fill(kFace);   // nothing to draw on: no effect, no fault
    empty.DrawGlow(kGlow, 0, 0, 10);
    // Neither call may create a bitmap behind the empty object's back.
    EXPECT_EQ(empty.m_hObject, nullptr);
    EXPECT_TRUE(empty.IsKindOf(RUNTIME_CLASS(CBitmap)));
    EXPECT_STREQ(empty.GetRuntimeClass()->m_lpszClassName, "CxBitmap");
    // 0xFFFF is the schema MFC gives a class that is declared dynamic but not serializable.
    EXPECT_EQ(empty.GetRuntimeClass()->m_wSchema, 0xFFFFu);
}

struct GlowCase {
    const char* name;
    COLORREF crFace;
    COLORREF crGlow;
    int x, y, nRadius;   // centre and radius; the pixel looked at is (0, 0)
    COLORREF crExpected;
};

// Each channel becomes floor(face + glow * t), capped at 255, with t = 1 - distance / radius, and
// only where the distance is below the radius. For the first case t = 1/6: red 212 + 40.3 gives
// 252, green 208 + 39.7 gives 247, blue 200 + 38.3 gives 238. Radius 0 changes nothing, as
// distance 0 is not below it.
TEST(CxBitmap, GlowAddsFadingLight)
{
    const GlowCase cases[] = {
        {"distance 110 of 132: t = 1/6", kFace, kGlow, 0, 110, 132, RGB(252, 247, 238)},
        {"distance 110 of 220: t = 1/2 saturates", kFace, kGlow, 0, 110, 220, RGB(255, 255, 255)},
        {"exactly at the radius: untouched", kFace, kGlow, 0, 132, 132, kFace},
        {"beyond the radius: untouched", kFace, kGlow, 100, 100, 132, kFace},
        {"radius 0: untouched", kFace, kGlow, 0, 0, 0, kFace},
        {"the centre gets the full colour", RGB(10, 20, 30), RGB(100, 50, 25), 0, 0, 5,
         RGB(110, 70, 55)},
        {"diagonal distance 5 of 10: half", RGB(0, 0, 0), RGB(200, 100, 50), 3, 4, 10,
         RGB(100, 50, 25)},
        {"each channel saturates on its own", RGB(250, 0, 10), RGB(100, 100, 100), 0, 0, 4,
         RGB(255, 100, 110)},
    };
    for (const GlowCase& c : cases) {
        TestBitmap image(3, 2, c.crFace);
        image.bitmap.DrawGlow(c.crGlow, c.x, c.y, c.nRadius);
        EXPECT_EQ(image.Pixel(0, 0), c.crExpected) << c.name;
    }
}

// The centre lies above the bitmap, so the light fades downwards. Pixel (1, 21) is sqrt(36² +
// 130²), about 134.9, from the centre and stays the face colour, while (37, 22) at distance 131
// still gets 1/132 of the glow.
TEST(CxBitmap, GlowOfTheButtonLeavesTheLowerCornerAlone)
{
    // The normal look of a 75 x 23 button: centre (37, -109), radius 132.
    TestBitmap image(75, 23, kFace);
    image.bitmap.DrawGlow(kGlow, 37, -109, 132);
    EXPECT_EQ(image.Pixel(37, 1), RGB(252, 247, 238));
    EXPECT_EQ(image.Pixel(1, 21), kFace);
    // Integer division does the rounding down: each channel gains exactly 1, giving RGB(213, 209,
    // 201).
    EXPECT_EQ(image.Pixel(37, 22), RGB(212 + 242 * 1 / 132, 208 + 238 * 1 / 132, 200 + 230 / 132));
}

TEST(CxBitmap, ApplyGlowWorksOnAnyDC)
{
    Canvas canvas(4, 4, RGB(0, 0, 0));
    // FromHandle returns a temporary wrapper that does not own the DC; the canvas keeps it.
    CDC* pDC = CDC::FromHandle(canvas.DC());
    CxBitmap::ApplyGlow(pDC, RGB(120, 60, 30), 0, 0, 2);
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(120, 60, 30));
    EXPECT_EQ(canvas.Pixel(1, 0), RGB(60, 30, 15));
    EXPECT_EQ(canvas.Pixel(2, 0), RGB(0, 0, 0));
    // Here t = 1 - 1.414 / 2 = 0.293, so 120, 60 and 30 contribute 35.1, 17.6 and 8.8, each cut
    // down to a whole number.
    EXPECT_EQ(canvas.Pixel(1, 1), RGB(35, 17, 8));   // d = sqrt 2
}

TEST(CxBitmap, FrameCornersTakeTheBottomRightColour)
{
    const COLORREF kWhite = RGB(255, 255, 255);
    const COLORREF kRed = RGB(255, 0, 0);
    const COLORREF kBlue = RGB(0, 0, 255);
    TestBitmap image(10, 8, kWhite);
    // Right and bottom are exclusive, so the frame's last column is 8 and its last row is 6.
    RECT rc = {1, 1, 9, 7};
    image.bitmap.Draw3dFrame(&rc, kRed, kBlue);
    struct {
        int x, y;
        COLORREF cr;
    } expected[] = {
        {1, 1, kRed},   {7, 1, kRed},   {1, 5, kRed},    // top row and left column
        {8, 1, kBlue},  {1, 6, kBlue},                   // top-right, bottom-left
        {8, 6, kBlue},  {8, 3, kBlue},  {4, 6, kBlue},   // right column, bottom row
        {0, 0, kWhite}, {9, 7, kWhite}, {2, 2, kWhite}, {7, 5, kWhite},   // outside, inside
    };
    for (const auto& e : expected)
        EXPECT_EQ(image.Pixel(e.x, e.y), e.cr) << e.x << "," << e.y;
}

LOGFONTA CrispFont()
{
    LOGFONTA lf = {};
    lf.lfHeight = -14;
    lf.lfWeight = FW_BOLD;
    // Without antialiasing a pixel either belongs to a glyph or does not. Smoothed edges would
    // blend with the glow and fail the exact colour check in MaskedTextCoverage.
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpyA(lf.lfFaceName, "Tahoma");
    return lf;
}

// Draws the text over a glow and answers which pixels changed, checking
// that each changed one took exactly the text colour.
std::vector<bool> MaskedTextCoverage(const char* pszText, COLORREF crText, UINT nFormat,
                                     int nHeight = 23)
{
    // The glow gives the background varying colours, so a text drawn with an opaque box would show
    // up as changed pixels. A pixel that already had crText would count as unchanged, so pass a
    // colour that the glowing face does not contain.
    TestBitmap image(75, nHeight, kFace);
    image.bitmap.DrawGlow(kGlow, 37, -109, 132);
    std::vector<COLORREF> before = image.Pixels();
    image.bitmap.DrawMaskedText(pszText, CRect(0, 0, 75, nHeight), CrispFont(), crText, nFormat);
    std::vector<COLORREF> after = image.Pixels();
    std::vector<bool> changed(after.size());
    for (size_t i = 0; i < after.size(); ++i) {
        changed[i] = after[i] != before[i];
        if (changed[i]) {
            EXPECT_EQ(after[i], crText) << "pixel " << i;
        }
    }
    return changed;
}

int CountOf(const std::vector<bool>& v)
{
    int n = 0;
    for (bool b : v)
        n += b;
    return n;
}

TEST(CxBitmap, MaskedTextKeepsTheGlowBetweenTheGlyphs)
{
    const UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    std::vector<bool> black = MaskedTextCoverage("Start", RGB(0, 0, 0), kCentred);
    std::vector<bool> red = MaskedTextCoverage("Start", RGB(200, 30, 40), kCentred);
    // Guards the comparison below, which two empty coverages would also pass.
    EXPECT_GT(CountOf(black), 20);
    // One pass for black, two for a colour: the same glyph pixels.
    EXPECT_EQ(black, red);
}

TEST(CxBitmap, EmptyTextChangesNothing)
{
    EXPECT_EQ(CountOf(MaskedTextCoverage("", RGB(200, 30, 40), DT_CENTER | DT_SINGLELINE)), 0);
    EXPECT_EQ(CountOf(MaskedTextCoverage("", RGB(0, 0, 0), DT_CENTER | DT_SINGLELINE)), 0);
}

// DrawText honours DT_VCENTER only together with DT_SINGLELINE, so these two lines start at the
// top of the 60-pixel rectangle instead of being centred.
TEST(CxBitmap, MultiLineTextWithoutSingleLineStartsAtTheTop)
{
    const int kHeight = 60;
    std::vector<bool> changed = MaskedTextCoverage("Up\nDown", RGB(0, 0, 0), DT_CENTER | DT_VCENTER,
                                                   kHeight);
    int nBottomHalf = 0;
    for (int y = kHeight / 2; y < kHeight; ++y)
        for (int x = 0; x < 75; ++x)
            nBottomHalf += changed[static_cast<size_t>(y * 75 + x)];
    EXPECT_GT(CountOf(changed), 20);
    EXPECT_EQ(nBottomHalf, 0);
}

TEST(CxBitmap, DrawingReleasesEverything)
{
    // One drawing before the count lets objects that are created once and kept fall into the
    // baseline. This bitmap outlives both counts, so it cancels out.
    TestBitmap warm(75, 23, kFace);
    warm.bitmap.DrawMaskedText("Warm", CRect(0, 0, 75, 23), CrispFont(), RGB(1, 2, 3), 0);
    int nBefore = LiveGdiObjects();
    // A counter that always answered 0 would make the final comparison pass without checking
    // anything.
    ASSERT_GT(nBefore, 0);
    // Even one object lost per round would raise the final count by 50.
    for (int i = 0; i < 50; ++i) {
        TestBitmap image(75, 23, kFace);
        image.bitmap.DrawGlow(kGlow, 37, -109, 132);
        Canvas canvas(75, 23, kFace);
        CxBitmap::ApplyGlow(CDC::FromHandle(canvas.DC()), kGlow, 37, -109, 132);
        RECT rc = {0, 0, 75, 23};
        image.bitmap.Draw3dFrame(&rc, RGB(128, 128, 128), RGB(0, 0, 0));
        image.bitmap.DrawMaskedText("Text", CRect(0, 0, 75, 23), CrispFont(), RGB(9, 9, 9),
                                    DT_CENTER | DT_SINGLELINE);
    }
    // Drops the temporary wrappers that FromHandle leaves in MFC's maps; normally idle processing
    // does this, and none runs here.
    AfxDeleteTempMaps();
    EXPECT_EQ(LiveGdiObjects(), nBefore);
}

}   // namespace
