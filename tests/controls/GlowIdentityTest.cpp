// The glow computed in memory against the glow's rule drawn through GDI
// pixel by pixel on the same kind of bitmap: the same bytes on every kind,
// at every size, colour and geometry the button can give; and whole paints
// of every look against the looks' layers drawn the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "controls/CxBitmap.h"
#include "controls/PixelBlock.h"
#include "tests/controls/ButtonLooks.h"
#include "tests/controls/DialogFixture.h"
#include "tests/controls/ExpectedPaint.h"
#include "tests/controls/GlowRule.h"

namespace {

const COLORREF kFace = RGB(212, 208, 200);
const COLORREF kGlow = RGB(242, 238, 230);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// The formats of bitmap a memory DC can hold (a device bitmap of another
// depth than the screen's cannot be selected).
enum class Kind { Dib32, Dib24, Dib16, Dib565, Screen, Dib8 };

// How the glow reaches the bitmap: through CxBitmap::DrawGlow, or through
// ApplyGlow on a DC that holds it, with or without a clip rectangle.
enum class Way { DrawGlow, ApplyGlow, ApplyGlowClipped };

// bShows: every lit pixel is reached and keeps a visible change (no clip,
// no palette to round it away).
const struct {
    Kind kind;
    Way way;
    const char* name;
    bool bShows;
} kKinds[] = {
    {Kind::Dib32, Way::DrawGlow, "32-bit DIB section", true},
    {Kind::Dib24, Way::DrawGlow, "24-bit DIB section", true},
    {Kind::Dib16, Way::DrawGlow, "16-bit DIB section (5-5-5)", true},
    {Kind::Dib565, Way::DrawGlow, "16-bit DIB section (5-6-5)", true},
    {Kind::Screen, Way::DrawGlow, "bitmap compatible with the screen", true},
    {Kind::Dib8, Way::DrawGlow, "8-bit DIB section with a palette", false},
    {Kind::Screen, Way::ApplyGlow, "bitmap compatible with the screen, ApplyGlow", true},
    {Kind::Dib565, Way::ApplyGlow, "16-bit DIB section (5-6-5), ApplyGlow", true},
    {Kind::Dib32, Way::ApplyGlowClipped, "32-bit DIB section, ApplyGlow, clip rectangle", false},
    {Kind::Dib24, Way::ApplyGlowClipped, "24-bit DIB section, ApplyGlow, clip rectangle", false},
};

HBITMAP MakeBitmap(Kind kind, int w, int h)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = w;
    info.header.biHeight = (kind == Kind::Dib24) ? h : -h;   // bottom-up too
    info.header.biPlanes = 1;
    info.header.biCompression = BI_RGB;
    void* pBits = nullptr;
    switch (kind) {
    case Kind::Dib32:
        info.header.biBitCount = 32;
        break;
    case Kind::Dib24:
        info.header.biBitCount = 24;
        break;
    case Kind::Dib16:
        info.header.biBitCount = 16;
        break;
    case Kind::Dib565: {
        info.header.biBitCount = 16;
        info.header.biCompression = BI_BITFIELDS;
        DWORD* pMasks = reinterpret_cast<DWORD*>(info.colours);
        pMasks[0] = 0xF800;
        pMasks[1] = 0x07E0;
        pMasks[2] = 0x001F;
        break;
    }
    case Kind::Dib8:
        info.header.biBitCount = 8;
        for (int i = 0; i < 216; ++i)   // a 6 x 6 x 6 cube and 40 greys
            info.colours[i] = {BYTE(i % 6 * 51), BYTE(i / 6 % 6 * 51), BYTE(i / 36 * 51), 0};
        for (int i = 216; i < 256; ++i)
            info.colours[i] = {BYTE((i - 216) * 6 + 8), BYTE((i - 216) * 6 + 8),
                               BYTE((i - 216) * 6 + 8), 0};
        break;
    case Kind::Screen: {
        HDC hScreen = ::GetDC(nullptr);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, w, h);
        ::ReleaseDC(nullptr, hScreen);
        return hBitmap;
    }
    }
    return ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pBits,
                              nullptr, 0);
}

// What lies under the glow: one colour, or a different colour in every
// pixel (with a top byte of its own, where the format keeps one).
struct Ground {
    COLORREF crFace;
    bool bPattern;
};

void Prepare(HBITMAP hBitmap, int w, int h, const Ground& ground)
{
    std::vector<DWORD> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    DWORD seed = 12345;
    for (DWORD& v : pixels) {
        seed = seed * 1103515245u + 12345u;
        v = ground.bPattern ? seed
                            : ((GetRValue(ground.crFace) << 16) | (GetGValue(ground.crFace) << 8) |
                               GetBValue(ground.crFace));
    }
    BITMAPINFO bi = TopDown32BitmapInfo(w, h);
    HDC hScreen = ::GetDC(nullptr);
    ::SetDIBits(hScreen, hBitmap, 0, static_cast<UINT>(h), pixels.data(), &bi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
}

std::vector<BYTE> Bytes(HBITMAP hBitmap)
{
    BITMAP bm = {};
    ::GetObjectA(hBitmap, sizeof bm, &bm);
    std::vector<BYTE> bytes(static_cast<size_t>(bm.bmWidthBytes) *
                            static_cast<size_t>(bm.bmHeight));
    ::GdiFlush();
    ::GetBitmapBits(hBitmap, static_cast<LONG>(bytes.size()), bytes.data());
    return bytes;
}

// "" when the images hold the same bytes; otherwise how many differ and
// where the first one lies.
std::string Difference(const std::vector<BYTE>& actual, const std::vector<BYTE>& expected)
{
    if (actual.size() != expected.size())
        return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size());
    size_t nDiffer = 0;
    size_t nFirst = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i] && nDiffer++ == 0)
            nFirst = i;
    }
    if (nDiffer == 0)
        return "";
    return std::to_string(nDiffer) + " bytes differ, the first at offset " +
           std::to_string(nFirst) + ": " + std::to_string(actual[nFirst]) + " instead of " +
           std::to_string(expected[nFirst]);
}

struct Glow {
    COLORREF crGlow;
    GlowCircle circle;
};

// The clip rectangle of the clipped way.
const RECT kClip = {1, 2, 9, 400};

// The pixels the glow visits on a w x h bitmap: those of the bitmap, or,
// through ApplyGlow, as many columns and rows from (0, 0) as the DC's clip
// box is wide and high, wherever the box lies.
SIZE VisitedArea(Way way, int w, int h)
{
    if (way != Way::ApplyGlowClipped)
        return {w, h};
    const LONG nWidth = (w < kClip.right ? w : kClip.right) - kClip.left;
    const LONG nHeight = (h < kClip.bottom ? h : kClip.bottom) - kClip.top;
    if (nWidth <= 0 || nHeight <= 0)
        return {0, 0};
    return {nWidth, nHeight};
}

// The glow on the bitmap: by the module in the given way, or by its rule
// drawn through GDI on a DC in the same state.
void Draw(Way way, HBITMAP hBitmap, int w, int h, const Glow& glow, bool bRule)
{
    if (way == Way::DrawGlow && !bRule) {
        CxBitmap bitmap;
        bitmap.Attach(hBitmap);
        bitmap.DrawGlow(glow.crGlow, glow.circle.x, glow.circle.y, glow.circle.nRadius);
        bitmap.Detach();
        return;
    }
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
    if (way == Way::ApplyGlowClipped)
        ::IntersectClipRect(dc.m_hDC, kClip.left, kClip.top, kClip.right, kClip.bottom);
    if (bRule) {
        const SIZE area = VisitedArea(way, w, h);
        PaintGlowRule(dc.m_hDC, area.cx, area.cy, glow.crGlow, glow.circle);
    } else {
        CxBitmap::ApplyGlow(&dc, glow.crGlow, glow.circle.x, glow.circle.y, glow.circle.nRadius);
    }
    ::SelectObject(dc.m_hDC, hOld);
}

struct Colours {
    const char* name;
    Ground ground;
    COLORREF crGlow;
};

const Colours kButton = {"the button's colours", {kFace, false}, kGlow};
const Colours kBlackWhite = {"black face, white glow", {kBlack, false}, kWhite};
const Colours kSaturating = {"saturating", {RGB(200, 90, 240), false}, RGB(120, 200, 250)};
const Colours kZeroGlow = {"zero glow", {kFace, false}, RGB(0, 0, 0)};
const Colours kPattern = {"every pixel its own colour", {0, true}, kGlow};

enum class Centre { Normal, Hover, Pressed, Inside, Radius0, Radius1, Far, FarAndHuge };

const char* CentreName(Centre c)
{
    switch (c) {
    case Centre::Normal:
        return "normal look";
    case Centre::Hover:
        return "hover look";
    case Centre::Pressed:
        return "pressed look";
    case Centre::Inside:
        return "centre inside";
    case Centre::Radius0:
        return "radius 0";
    case Centre::Radius1:
        return "radius 1 at (0, 0)";
    case Centre::Far:
        return "far centre, out of reach";
    case Centre::FarAndHuge:
        return "far centre, huge radius";
    }
    return "";
}

Glow GlowOf(Centre c, int w, int h, COLORREF crGlow)
{
    switch (c) {
    case Centre::Normal:
        return {crGlow, ButtonGlow(w, h, false, false)};
    case Centre::Hover:
        return {crGlow, ButtonGlow(w, h, true, false)};
    case Centre::Pressed:
        return {crGlow, ButtonGlow(w, h, false, true)};
    case Centre::Inside:
        return {crGlow, {w / 3, h / 2, (w > h ? w : h) / 2 + 1}};
    case Centre::Radius0:
        return {crGlow, {w / 2, h / 2, 0}};
    case Centre::Radius1:
        return {crGlow, {0, 0, 1}};
    case Centre::Far:
        return {crGlow, {-1000, -1000, 500}};
    case Centre::FarAndHuge:
        return {crGlow, {5000, -3000, 5900}};
    }
    return {};
}

bool Lights(Centre c, const Colours& colours)
{
    return colours.crGlow != 0 && c != Centre::Radius0 && c != Centre::Far;
}

struct GlowRow {
    int w, h;
    Colours colours;
    Centre centre;
};

std::vector<GlowRow> GlowTable()
{
    const Centre looks[] = {Centre::Normal, Centre::Hover, Centre::Pressed};
    const Centre others[] = {Centre::Inside, Centre::Radius0, Centre::Radius1, Centre::Far,
                             Centre::FarAndHuge};
    std::vector<GlowRow> rows;
    // Every size in the button's looks and colours, and with black and
    // white, where extended precision lights some pixels one level higher.
    const int sizes[][2] = {{1, 1},   {2, 1},    {1, 3},    {3, 2},    {7, 5},    {21, 9},
                            {75, 23}, {101, 41}, {123, 37}, {300, 60}, {301, 61}, {600, 120}};
    for (const auto& s : sizes)
        for (Centre c : looks)
            for (const Colours& colours : {kButton, kBlackWhite})
                rows.push_back({s[0], s[1], colours, c});
    // The other colours in the looks, on the notice's and a large size.
    for (const auto& s : {std::make_pair(75, 23), std::make_pair(301, 61), std::make_pair(3, 2)})
        for (Centre c : looks)
            for (const Colours& colours : {kSaturating, kZeroGlow, kPattern})
                rows.push_back({s.first, s.second, colours, c});
    // Centres and radii the button never gives.
    for (const auto& s : {std::make_pair(1, 1), std::make_pair(3, 2), std::make_pair(21, 9),
                          std::make_pair(101, 41)})
        for (Centre c : others)
            for (const Colours& colours : {kButton, kPattern, kSaturating})
                rows.push_back({s.first, s.second, colours, c});
    return rows;
}

TEST(GlowIdentity, SameBytesAsTheRuleDrawnPixelByPixel)
{
    int nRows = 0;
    for (const GlowRow& row : GlowTable()) {
        const Glow glow = GlowOf(row.centre, row.w, row.h, row.colours.crGlow);
        for (const auto& kind : kKinds) {
            const std::string name = std::to_string(row.w) + " x " + std::to_string(row.h) + ", " +
                                     row.colours.name + ", " + CentreName(row.centre) + ", " +
                                     kind.name;
            HBITMAP hModule = MakeBitmap(kind.kind, row.w, row.h);
            HBITMAP hRule = MakeBitmap(kind.kind, row.w, row.h);
            ASSERT_TRUE(hModule && hRule) << name;
            Prepare(hModule, row.w, row.h, row.colours.ground);
            Prepare(hRule, row.w, row.h, row.colours.ground);
            const std::vector<BYTE> before = Bytes(hRule);
            ASSERT_EQ(Difference(Bytes(hModule), before), "") << name;

            Draw(kind.way, hModule, row.w, row.h, glow, false);
            Draw(kind.way, hRule, row.w, row.h, glow, true);
            const std::vector<BYTE> expected = Bytes(hRule);
            EXPECT_EQ(Difference(Bytes(hModule), expected), "") << name;
            // The case does what it is meant to: light, or leave alone.
            if (kind.bShows) {
                EXPECT_EQ(expected != before, Lights(row.centre, row.colours)) << name;
            }
            ::DeleteObject(hModule);
            ::DeleteObject(hRule);
            ++nRows;
        }
    }
    EXPECT_GT(nRows, 400);
}

// The black and white row of 101 x 41 is one where the precision shows:
// carried in extended precision, as the x87 unit does, some pixels of the
// rule would come out one level brighter.
TEST(GlowIdentity, TheTableHoldsPixelsWhereExtendedPrecisionDiffers)
{
    const GlowCircle g = ButtonGlow(101, 41, false, false);
    int nDiffer = 0;
    for (int x = 0; x < 101; ++x) {
        for (int y = 0; y < 41; ++y) {
            const int n = (g.x - x) * (g.x - x) + (g.y - y) * (g.y - y);
            const double d = std::sqrt(static_cast<double>(n));
            if (!(d < g.nRadius))
                continue;
            const double t = 1.0 - d / g.nRadius;
            const long double tl = 1.0L - std::sqrt(static_cast<long double>(n)) / g.nRadius;
            nDiffer += std::floor(255 * t + 0) != std::floor(static_cast<double>(255 * tl + 0));
        }
    }
    EXPECT_GT(nDiffer, 0);
}

// Whole paints: the module's DrawItem against the look's layers drawn
// through GDI, into DCs holding each kind of bitmap, for every look and
// several sizes.
class ButtonPaintIdentity : public DialogFixture {};

TEST_F(ButtonPaintIdentity, EveryLookPaintsTheSameBytes)
{
    std::vector<ButtonLook> looks(std::begin(kButtonLooks), std::end(kButtonLooks));
    looks.push_back({"focused and pressed", TRUE, TRUE, TRUE, true});
    const int sizes[][2] = {{75, 23}, {101, 41}, {300, 60}, {9, 7}};
    const Kind kinds[] = {Kind::Dib32, Kind::Dib24, Kind::Dib565, Kind::Screen};
    CxButton& button = dlg.m_btnStart;
    char szText[1024] = {};
    button.GetWindowText(szText, sizeof szText);
    LOGFONTA lf = {};
    HFONT hFont = reinterpret_cast<HFONT>(button.SendMessage(WM_GETFONT));
    ASSERT_TRUE(hFont && ::GetObjectA(hFont, sizeof lf, &lf));
    int nPaints = 0;
    for (const auto& s : sizes) {
        button.MoveWindow(10, 70, s[0], s[1]);
        for (const ButtonLook& look : looks) {
            ApplyButtonLook(button, look, dlg.m_edFirst);
            ASSERT_EQ(::GetFocus() == button.m_hWnd, look.bFocused) << look.name;
            for (Kind kind : kinds) {
                const std::string name = std::to_string(s[0]) + " x " + std::to_string(s[1]) +
                                         ", " + look.name + ", kind " +
                                         std::to_string(static_cast<int>(kind));
                HBITMAP hModule = MakeBitmap(kind, s[0], s[1]);
                HBITMAP hRule = MakeBitmap(kind, s[0], s[1]);
                Prepare(hModule, s[0], s[1], {RGB(1, 2, 3), false});
                Prepare(hRule, s[0], s[1], {RGB(1, 2, 3), false});
                for (HBITMAP hTarget : {hModule, hRule}) {
                    CDC dc;
                    dc.CreateCompatibleDC(nullptr);
                    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hTarget);
                    if (hTarget == hModule) {
                        DRAWITEMSTRUCT dis = {};
                        dis.CtlType = ODT_BUTTON;
                        dis.hwndItem = button.m_hWnd;
                        dis.hDC = dc.m_hDC;
                        button.GetClientRect(&dis.rcItem);
                        button.DrawItem(&dis);
                    } else {
                        PaintExpectedButton(dc.m_hDC, s[0], s[1], look, szText, lf);
                    }
                    ::SelectObject(dc.m_hDC, hOld);
                }
                const std::vector<BYTE> expected = Bytes(hRule);
                EXPECT_EQ(Difference(Bytes(hModule), expected), "") << name;
                // The paint covers the target: the ground's colour is gone.
                Prepare(hRule, s[0], s[1], {RGB(1, 2, 3), false});
                EXPECT_NE(Bytes(hRule), expected) << name;
                ::DeleteObject(hModule);
                ::DeleteObject(hRule);
                ++nPaints;
            }
        }
    }
    button.EnableWindow(TRUE);
    EXPECT_EQ(nPaints, 4 * 6 * 4);
}

}   // namespace
