// The notice at the DPI of the screen it is drawn on, as one table: 100, 125,
// 150 and 200 %. The same executable runs once at each DPI, in a Wine
// prefix made for it (OSTVANE_DPI names it), with the real module, the
// simulated host's template and its DPI-aware placement; each run holds the
// row of its DPI. At every DPI: each control of the template lies wholly
// above the list and inside the window, the heading's font is the tallest,
// the rows and both buttons are on screen and drawn. At 96 DPI the notice
// is the picture the README shows, pixel for pixel.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "contract/NoticeIds.h"
#include "host/instruments/NoticeContents.h"
#include "host/instruments/WindowPicture.h"
#include "host/sim/HostDpi.h"
#include "host/sim/NoticePlacement.h"
#include "tests/afx/WindowTestKit.h"
#include "tests/notice/NoticeFixture.h"

namespace {

// Every figure worked out by hand from its value at 96 DPI (MulDiv rounds
// halves away from zero). The notice's size is the host's before it is
// kept on the screen (Wine's null driver has 1024 x 768 at every DPI).
struct DpiRow {
    UINT nDpi;
    int nListTop;      // the list's top edge under the window's top edge
    int nListMargin;   // its other edges inside the window's
    int nColumnWidth;
    LONG lHeadingHeight;
    int nFocusInset;   // the button's focus frame inside its edge
    SIZE notice;
    // The README's picture of the notice at that DPI, if it shows one.
    const char* pszPicture;
};

const DpiRow kRows[] = {
    {96, 105, 4, 800, 19, 3, {600, 400}, "docs\\pictures\\upgrade-available.png"},
    {120, 131, 5, 1000, 24, 4, {750, 500}, nullptr},
    {144, 158, 6, 1200, 29, 5, {900, 600}, "docs\\pictures\\upgrade-available-150.png"},
    {192, 210, 8, 1600, 38, 6, {1200, 800}, nullptr},
};

const int kTemplateControls[] = {IDC_HEADING,         IDC_RUNNING_VERSION_LABEL,
                                 IDC_RUNNING_VERSION, IDC_NEW_VERSION_LABEL,
                                 IDC_NEW_VERSION,     IDC_START_UPGRADE,
                                 IDC_NORMAL_ORDER};

const COLORREF kFace = RGB(212, 208, 200);
const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kBlack = RGB(0, 0, 0);

UINT ScreenDpi()
{
    HDC hScreen = GetDC(nullptr);
    int nDpi = GetDeviceCaps(hScreen, LOGPIXELSY);
    ReleaseDC(nullptr, hScreen);
    return static_cast<UINT>(nDpi);
}

std::string Text(const RECT& rc)
{
    return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ") to (" +
           std::to_string(rc.right) + ", " + std::to_string(rc.bottom) + ")";
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

HFONT FontOf(HWND hWnd)
{
    return reinterpret_cast<HFONT>(SendMessageA(hWnd, WM_GETFONT, 0, 0));
}

// The height of the font's cells, as it draws.
LONG CellHeight(HFONT hFont)
{
    HDC hScreen = GetDC(nullptr);
    HGDIOBJ hOld = SelectObject(hScreen, hFont);
    TEXTMETRICA tm = {};
    GetTextMetricsA(hScreen, &tm);
    SelectObject(hScreen, hOld);
    ReleaseDC(nullptr, hScreen);
    return tm.tmHeight;
}

class NoticeDpi : public NoticeFixture {
protected:
    // The frame and the notice where the DPI-aware host puts them.
    void SetUp() override
    {
        const RECT rcFrame = FrameRectAt(HostWindowDpi(nullptr), WorkAreaOf(nullptr));
        ASSERT_TRUE(frame.CreateFrame("Host", rcFrame.left, rcFrame.top,
                                      rcFrame.right - rcFrame.left, rcFrame.bottom - rcFrame.top));
        frame.ShowWindow(SW_SHOW);
        frame.UpdateWindow();
        StartHost();
        ASSERT_NO_FATAL_FAILURE(CreateNotice());
        ASSERT_EQ(host.PlaceNotice(frame).nResult, 1);
        ASSERT_EQ(host.ShowNotice().nResult, 1);
        PumpPending();
    }

    // The row of the screen's DPI; the DPI the run was asked to be at.
    const DpiRow* Row() const
    {
        const UINT nDpi = ScreenDpi();
        for (const DpiRow& row : kRows) {
            if (row.nDpi == nDpi)
                return &row;
        }
        return nullptr;
    }

    RECT WindowRect(HWND hWnd) const
    {
        RECT rc = {};
        GetWindowRect(hWnd, &rc);
        return rc;
    }

    // The module's own figures at nDpi, against the row of that DPI.
    void ExpectFiguresOf(const DpiRow& row, const std::string& what)
    {
        const RECT rcWindow = WindowRect(Notice());
        const RECT rcList = WindowRect(Control(IDC_NOTES_LIST));
        EXPECT_EQ(rcList.top - rcWindow.top, row.nListTop) << what;
        EXPECT_EQ(rcList.left - rcWindow.left, row.nListMargin) << what;
        EXPECT_EQ(rcWindow.right - rcList.right, row.nListMargin) << what;
        EXPECT_EQ(rcWindow.bottom - rcList.bottom, row.nListMargin) << what;
        EXPECT_EQ(SendMessageA(Control(IDC_NOTES_LIST), LVM_GETCOLUMNWIDTH, 0, 0), row.nColumnWidth)
            << what;
        LOGFONTA heading = {};
        ASSERT_TRUE(GetObjectA(FontOf(Control(IDC_HEADING)), sizeof heading, &heading)) << what;
        EXPECT_EQ(heading.lfHeight, row.lHeadingHeight) << what;
        EXPECT_EQ(heading.lfWeight, 2000) << what;
    }
};

TEST_F(NoticeDpi, EachFigureOfTheModuleAndTheHostFollowsTheScreensDpi)
{
    const DpiRow* pRow = Row();
    ASSERT_NE(pRow, nullptr) << "the screen is at " << ScreenDpi() << " DPI, no row of the table";
    // The prefix is the one the run asked for (96 when it names none, as
    // scripts/wine-run.sh makes it): a run whose prefix did not take the
    // DPI would hold the 96 DPI row again.
    const char* pszAsked = std::getenv("OSTVANE_DPI");
    ASSERT_EQ(pRow->nDpi, pszAsked ? static_cast<UINT>(std::atoi(pszAsked)) : 96u);
    const DpiRow& row = *pRow;
    EXPECT_EQ(frame.Dpi(), row.nDpi);

    // The host's place for the notice, kept on the screen.
    const RECT rcWork = WorkAreaOf(Notice());
    const RECT rcWindow = WindowRect(Notice());
    EXPECT_EQ(rcWindow.right - rcWindow.left,
              std::min<LONG>(row.notice.cx, rcWork.right - rcWork.left));
    EXPECT_EQ(rcWindow.bottom - rcWindow.top,
              std::min<LONG>(row.notice.cy, rcWork.bottom - rcWork.top));
    EXPECT_TRUE(Inside(rcWindow, rcWork)) << Text(rcWindow) << " on " << Text(rcWork);

    ExpectFiguresOf(row, std::to_string(row.nDpi) + " DPI");
}

TEST_F(NoticeDpi, EveryControlLiesAboveTheListAndInsideTheWindow)
{
    RECT rcClient = {};
    GetClientRect(Notice(), &rcClient);
    const RECT rcList = PlaceInNotice(Control(IDC_NOTES_LIST));
    for (int nId : kTemplateControls) {
        ASSERT_NE(Control(nId), nullptr) << nId;
        const RECT rc = PlaceInNotice(Control(nId));
        const std::string what = "control " + std::to_string(nId) + " at " + Text(rc) + ", at " +
                                 std::to_string(ScreenDpi()) + " DPI";
        EXPECT_LE(rc.bottom, rcList.top) << what << ", the list's top " << rcList.top;
        EXPECT_TRUE(Inside(rc, rcClient)) << what << ", the client area " << Text(rcClient);
        EXPECT_TRUE(IsWindowVisible(Control(nId))) << what;
    }
}

// The heading is the largest text of the notice: it used to keep 19 pixels
// while the dialog's font grew with the DPI.
TEST_F(NoticeDpi, TheHeadingsFontIsTallerThanTheDialogsAndFitsItsControl)
{
    const LONG lHeading = CellHeight(FontOf(Control(IDC_HEADING)));
    const LONG lDialog = CellHeight(FontOf(Notice()));
    EXPECT_GT(lHeading, lDialog) << "at " << ScreenDpi() << " DPI";
    for (int nId : kTemplateControls) {
        if (nId != IDC_HEADING) {
            EXPECT_GT(lHeading, CellHeight(FontOf(Control(nId)))) << nId;
        }
    }
    RECT rcHeading = {};
    GetClientRect(Control(IDC_HEADING), &rcHeading);
    EXPECT_LE(lHeading, rcHeading.bottom) << "the heading's text is cut";
}

// Each row lies in the part of the list that shows rows, under its header,
// with its text whole; each button is drawn where it lies, its own frame
// and face on the picture of the notice.
TEST_F(NoticeDpi, TheRowsAndBothButtonsAreOnScreen)
{
    const RECT rcWork = WorkAreaOf(Notice());
    HWND hList = Control(IDC_NOTES_LIST);
    const std::vector<std::string> rows = ::ListRows(hList);
    ASSERT_EQ(rows.size(), 2u);
    RECT rcRows = {};
    GetClientRect(hList, &rcRows);
    RECT rcHeader = {};
    GetWindowRect(reinterpret_cast<HWND>(SendMessageA(hList, LVM_GETHEADER, 0, 0)), &rcHeader);
    MapWindowPoints(nullptr, hList, reinterpret_cast<POINT*>(&rcHeader), 2);
    rcRows.top = rcHeader.bottom;
    HDC hListDC = GetDC(hList);
    HGDIOBJ hOld = SelectObject(hListDC, FontOf(hList));
    for (size_t i = 0; i < rows.size(); ++i) {
        RECT rcRow = {};
        rcRow.left = LVIR_LABEL;
        ASSERT_TRUE(SendMessageA(hList, LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rcRow)));
        SIZE text = {};
        GetTextExtentPoint32A(hListDC, rows[i].c_str(), static_cast<int>(rows[i].size()), &text);
        // The column is wider than the list: what must show is the text.
        const RECT rcText = {rcRow.left, rcRow.top, rcRow.left + text.cx, rcRow.bottom};
        const std::string what = "row " + std::to_string(i) + "'s text at " + Text(rcText);
        EXPECT_TRUE(Inside(rcText, rcRows)) << what << ", the rows' part " << Text(rcRows);
        EXPECT_GE(rcRow.right - rcRow.left, text.cx) << what;
        EXPECT_GE(rcRow.bottom - rcRow.top, text.cy) << what;
        RECT rcOnScreen = rcText;
        MapWindowPoints(hList, nullptr, reinterpret_cast<POINT*>(&rcOnScreen), 2);
        EXPECT_TRUE(Inside(rcOnScreen, rcWork)) << what;
    }
    SelectObject(hListDC, hOld);
    ReleaseDC(hList, hListDC);

    WindowPicture picture;
    ASSERT_TRUE(picture.Take(Notice())) << picture.Error();
    const RECT rcWindow = WindowRect(Notice());
    for (int nId : {IDC_START_UPGRADE, IDC_NORMAL_ORDER}) {
        const RECT rc = WindowRect(Control(nId));
        const std::string what = "button " + std::to_string(nId) + " at " + Text(rc);
        EXPECT_TRUE(Inside(rc, rcWork)) << what;
        EXPECT_TRUE(IsWindowEnabled(Control(nId))) << what;
        const int x = rc.left - rcWindow.left;
        const int y = rc.top - rcWindow.top;
        const int w = rc.right - rc.left;
        const int h = rc.bottom - rc.top;
        // The raised frame, and the face in a lower corner, outside the glow.
        EXPECT_EQ(picture.Pixel(x, y), kGrey) << what;
        EXPECT_EQ(picture.Pixel(x + w - 1, y + h - 1), kBlack) << what;
        EXPECT_EQ(picture.Pixel(x + 1, y + h - 2), kFace) << what;
    }
}

// The focus frame is a hairline, one pixel wide at every DPI, at the
// button's scaled distance inside its edge.
TEST_F(NoticeDpi, TheFocusFrameIsAHairlineAtTheScaledInset)
{
    const DpiRow* pRow = Row();
    ASSERT_NE(pRow, nullptr);
    HWND hButton = Control(IDC_START_UPGRADE);
    SetFocus(hButton);
    PumpPending();
    ASSERT_EQ(GetFocus(), hButton);
    WindowPicture picture;
    ASSERT_TRUE(picture.Take(Notice())) << picture.Error();
    const RECT rcWindow = WindowRect(Notice());
    const RECT rc = WindowRect(hButton);
    const int x = rc.left - rcWindow.left;
    const int y = rc.top - rcWindow.top;
    const int h = rc.bottom - rc.top;
    const int nInset = pRow->nFocusInset;
    for (int dy = nInset; dy < h - nInset; ++dy)
        EXPECT_EQ(picture.Pixel(x + nInset, y + dy), kBlack) << "the focus frame's left, y " << dy;
    EXPECT_NE(picture.Pixel(x + nInset - 1, y + h / 2), kBlack);
    EXPECT_NE(picture.Pixel(x + nInset + 1, y + h / 2), kBlack);
}

// A per-monitor host's notice moved to a monitor of another DPI (Wine has
// one DPI for every monitor and sends no WM_DPICHANGED: the test sends
// what Windows sends): the module lays the notice out again at the new
// DPI, where the system suggests; the host's frame places it again.
TEST_F(NoticeDpi, ADpiChangeLaysTheNoticeOutAgain)
{
    const DpiRow* pRow = Row();
    ASSERT_NE(pRow, nullptr);
    frame.m_onDpiChanged = [this] { host.PlaceNotice(frame); };
    // To each other DPI and back to the screen's.
    auto cycle = [this, pRow](int nCycle) {
        std::vector<const DpiRow*> road;
        for (const DpiRow& next : kRows) {
            if (next.nDpi != pRow->nDpi)
                road.push_back(&next);
        }
        road.push_back(pRow);
        for (const DpiRow* pNext : road) {
            const DpiRow& next = *pNext;
            SCOPED_TRACE("cycle " + std::to_string(nCycle) + ", to " + std::to_string(next.nDpi) +
                         " DPI");
            RECT suggested = WindowRect(Notice());
            suggested.right = suggested.left + HostScale(kNoticeWidth, next.nDpi) / 2;
            suggested.bottom = suggested.top + HostScale(kNoticeHeight, next.nDpi) / 2;
            SendMessageA(Notice(), WM_DPICHANGED, MAKEWPARAM(next.nDpi, next.nDpi),
                         reinterpret_cast<LPARAM>(&suggested));
            PumpPending();
            const RECT rcWindow = WindowRect(Notice());
            EXPECT_TRUE(EqualRect(&rcWindow, &suggested)) << Text(rcWindow);
            ExpectFiguresOf(next, "after the change");
            EXPECT_EQ(::ListRows(Control(IDC_NOTES_LIST)).size(), 2u);

            // The frame's own change: it takes the suggested place and the
            // host places the notice for the new DPI under it.
            RECT rcFrame = WindowRect(frame.GetSafeHwnd());
            SendMessageA(frame.GetSafeHwnd(), WM_DPICHANGED, MAKEWPARAM(next.nDpi, next.nDpi),
                         reinterpret_cast<LPARAM>(&rcFrame));
            PumpPending();
            EXPECT_EQ(frame.Dpi(), next.nDpi);
            POINT origin = {0, 0};
            ClientToScreen(frame.GetSafeHwnd(), &origin);
            const RECT expected = NoticeRectAt(next.nDpi, origin, WorkAreaOf(frame.GetSafeHwnd()));
            const RECT placed = WindowRect(Notice());
            EXPECT_TRUE(EqualRect(&placed, &expected))
                << Text(placed) << ", not " << Text(expected);
            ExpectFiguresOf(next, "placed again");
        }
    };
    cycle(1);
    // The first cycle lets the system make what it keeps for a size (Wine
    // grows by a few objects, once); a second one keeps nothing more: each
    // heading font of another DPI is given back.
    const int nGdiObjects = LiveGdiObjects();
    ASSERT_GT(nGdiObjects, 0);
    cycle(2);
    EXPECT_EQ(LiveGdiObjects(), nGdiObjects);
    frame.m_onDpiChanged = nullptr;
}

// Nothing at 96 DPI changed: the notice is the README's picture, pixel for
// pixel, and so it is at 150 %: ./scripts/pictures.sh draws both through
// the demonstration's host.
TEST_F(NoticeDpi, TheNoticeIsTheReadmesPictureAtItsDpi)
{
    const DpiRow* pRow = Row();
    ASSERT_NE(pRow, nullptr);
    if (!pRow->pszPicture)
        GTEST_SKIP() << "the README shows no picture at " << pRow->nDpi << " DPI";
    WindowPicture expected;
    ASSERT_TRUE(expected.LoadPng(pRow->pszPicture)) << expected.Error();
    WindowPicture picture;
    ASSERT_TRUE(picture.Take(Notice())) << picture.Error();
    ASSERT_EQ(picture.Width(), expected.Width());
    ASSERT_EQ(picture.Height(), expected.Height());
    int nDifferent = 0;
    std::string first;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.Pixel(x, y) == expected.Pixel(x, y))
                continue;
            if (nDifferent++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    EXPECT_EQ(nDifferent, 0) << "pixels differ, the first at " << first;
}

}   // namespace
