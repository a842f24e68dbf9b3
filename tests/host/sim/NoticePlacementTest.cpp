// Where the DPI-aware host puts its frame and the notice: its figures at
// 96 DPI scaled by the frame's DPI, each window kept on the work area.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "host/sim/HostDpi.h"
#include "host/sim/NoticePlacement.h"

namespace {

std::string Text(const RECT& rc)
{
    return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " +
           std::to_string(rc.right) + ", " + std::to_string(rc.bottom) + ")";
}

// Worked out by hand: MulDiv rounds halves away from zero (105 at 144 DPI
// is 157.5, so 158).
TEST(HostDpi, FiguresAt96DpiScaleAsTheSystemRounds)
{
    struct Case {
        int nPixels;
        UINT nDpi;
        int nScaled;
    } const cases[] = {
        {600, 96, 600},  {600, 120, 750}, {600, 144, 900}, {600, 192, 1200}, {20, 120, 25},
        {105, 120, 131}, {105, 144, 158}, {19, 120, 24},   {19, 144, 29},    {3, 144, 5},
        {1, 120, 1},     {1, 144, 2},     {0, 192, 0},     {40, 168, 70},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostScale(c.nPixels, c.nDpi), c.nScaled) << c.nPixels << " at " << c.nDpi;
    const struct {
        UINT nDpi;
        int nPercent;
    } percents[] = {{96, 100}, {120, 125}, {144, 150}, {192, 200}, {168, 175}};
    for (const auto& p : percents)
        EXPECT_EQ(DpiPercent(p.nDpi), p.nPercent) << p.nDpi;
}

TEST(NoticePlacement, TheFrameAndTheNoticeScaleWithTheDpiAndStayOnTheWorkArea)
{
    const RECT screen = {0, 0, 1024, 768};      // Wine's null driver, at any DPI
    const RECT large = {0, 0, 3840, 2120};      // a 4K monitor less its task bar
    const RECT right = {1920, 0, 3840, 1040};   // a second monitor, right of the first
    struct Case {
        UINT nDpi;
        const RECT* pWork;
        POINT clientOrigin;
        RECT frame;
        RECT notice;
    } const cases[] = {
        // 96 DPI: the figures as they are.
        {96, &screen, {44, 63}, {40, 40, 720, 560}, {64, 83, 664, 483}},
        {120, &screen, {55, 79}, {50, 50, 900, 700}, {80, 104, 830, 604}},
        // The frame (1020 x 780) is taller than the screen: it keeps its
        // width and moves up; the notice fits.
        {144, &screen, {7, 23}, {4, 0, 1024, 768}, {37, 53, 937, 653}},
        // Neither fits: both take the whole work area.
        {192, &screen, {4, 23}, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
        {192, &large, {84, 123}, {80, 80, 1440, 1120}, {124, 163, 1324, 963}},
        // On a monitor that does not begin at 0: moved onto it.
        {144, &right, {1000, 63}, {1920, 60, 2940, 840}, {1920, 93, 2820, 693}},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.nDpi) + " DPI on " + Text(*c.pWork);
        const RECT frame = FrameRectAt(c.nDpi, *c.pWork);
        EXPECT_TRUE(EqualRect(&frame, &c.frame)) << what << ": the frame at " << Text(frame);
        const RECT notice = NoticeRectAt(c.nDpi, c.clientOrigin, *c.pWork);
        EXPECT_TRUE(EqualRect(&notice, &c.notice)) << what << ": the notice at " << Text(notice);
    }
}

TEST(NoticePlacement, ARectangleIsFittedIntoTheWorkArea)
{
    const RECT work = {100, 50, 900, 650};
    struct Case {
        RECT given;   // x, y, x + width, y + height
        RECT fitted;
    } const cases[] = {
        {{200, 100, 500, 400}, {200, 100, 500, 400}},    // inside: as it is
        {{700, 500, 1000, 800}, {600, 350, 900, 650}},   // over the right and bottom: moved
        {{0, 0, 300, 300}, {100, 50, 400, 350}},         // over the left and top: moved
        {{0, 0, 1000, 700}, {100, 50, 900, 650}},        // larger: the whole area
        {{850, 0, 1050, 1000}, {700, 50, 900, 650}},     // one side larger
    };
    for (const Case& c : cases) {
        const RECT fitted = FitInWorkArea(c.given.left, c.given.top, c.given.right - c.given.left,
                                          c.given.bottom - c.given.top, work);
        EXPECT_TRUE(EqualRect(&fitted, &c.fitted)) << Text(c.given) << " became " << Text(fitted);
    }
}

}   // namespace
