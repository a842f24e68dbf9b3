// The family's button as a real owner-drawn window in a family dialog:
// its looks read back from the bitmaps it paints, and its mouse handling
// driven with real messages through the application's pump.
#include <gtest/gtest.h>

#include <functional>

#include "tests/controls/DialogFixture.h"
#include "tests/controls/GlowRule.h"
#include "tests/support/MessageSequence.h"

namespace {

const COLORREF kFace = RGB(212, 208, 200);
const COLORREF kGlow = RGB(242, 238, 230);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kWhite = RGB(255, 255, 255);
// A 75 x 23 button: xc = 37, r = 132.
const int kXc = 37;
const int kRadius = 132;

class CxButtonTest : public DialogFixture {
protected:
    void Render(Canvas& canvas)
    {
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = IDC_BUTTON_START;
        dis.hwndItem = dlg.m_btnStart.m_hWnd;
        dis.hDC = canvas.DC();
        dlg.m_btnStart.GetClientRect(&dis.rcItem);
        dlg.m_btnStart.DrawItem(&dis);
    }

    CPoint ScreenPoint(int x, int y)
    {
        CPoint pt(x, y);
        dlg.m_btnStart.ClientToScreen(&pt);
        return pt;
    }

    // A mouse message at a client point, through the queue.
    void Mouse(UINT message, int x, int y, WPARAM keys = 0)
    {
        dlg.m_btnStart.PostMessage(message, keys,
                                   MAKELPARAM(static_cast<WORD>(static_cast<short>(x)),
                                              static_cast<WORD>(static_cast<short>(y))));
        PumpPending();
    }

    // A press at (10, 10) of the hovered button, which holds the capture
    // already; the focus comes from the first edit unless it has it.
    MessageTable PressInside(bool bFocusFromEdit)
    {
        HWND hButton = dlg.m_btnStart.m_hWnd;
        MessageTable press = {
            {WM_LBUTTONDOWN, kPosted | kWParam | kLParam, MK_LBUTTON, MAKELPARAM(10, 10)},
            {WM_CAPTURECHANGED, kSent | kLParam, 0, reinterpret_cast<LPARAM>(hButton)},
        };
        if (bFocusFromEdit) {
            press.push_back({WM_COMMAND, kSent | kParent | kWParam | kLParam,
                             MAKEWPARAM(IDC_EDIT_FIRST, EN_KILLFOCUS),
                             reinterpret_cast<LPARAM>(dlg.m_edFirst.m_hWnd)});
        }
        press.push_back({BM_SETSTATE, kSent | kWParam, TRUE, 0});
        return press;
    }

    // A release inside: the capture goes and the dialog has its click.
    MessageTable ReleaseInside()
    {
        HWND hButton = dlg.m_btnStart.m_hWnd;
        return {
            {WM_LBUTTONUP, kPosted | kLParam, 0, MAKELPARAM(10, 10)},
            {BM_SETSTATE, kSent | kWParam, FALSE, 0},
            {WM_CAPTURECHANGED, kSent | kLParam, 0, 0},
            {WM_COMMAND, kSent | kParent | kWParam | kLParam,
             MAKEWPARAM(IDC_BUTTON_START, BN_CLICKED), reinterpret_cast<LPARAM>(hButton)},
        };
    }
};

MessageTable operator+(MessageTable a, const MessageTable& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Looked at beside a table's own: a click, a double click or a focus
// notification that the table leaves out fails it.
const std::vector<UINT> kMouseMessages = {WM_LBUTTONDOWN,    WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                          WM_CAPTURECHANGED, BM_SETSTATE,  WM_COMMAND};

TEST_F(CxButtonTest, AttachingMakesItOwnerDrawnAndFindable)
{
    CxButton& button = dlg.m_btnStart;
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_TRUE(button.IsKindOf(RUNTIME_CLASS(CButton)));
    EXPECT_STREQ(button.GetRuntimeClass()->m_lpszClassName, "CxButton");
    EXPECT_EQ(button.GetRuntimeClass()->m_wSchema, 0xFFFFu);
    EXPECT_EQ(CWnd::FromHandlePermanent(button.m_hWnd), &button);
    CRect rc;
    button.GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), kButtonWidth);
    EXPECT_EQ(rc.Height(), kButtonHeight);
    EXPECT_EQ(button.m_crFace, kFace);
    EXPECT_EQ(button.m_crGlow, kGlow);
    EXPECT_EQ(button.m_crText, kBlack);
    EXPECT_EQ(button.m_crTextPressed, kBlack);
}

TEST_F(CxButtonTest, AttachingTakesDoubleClicksFromTheWholeButtonClass)
{
    HWND hPlain = ::GetDlgItem(dlg.m_hWnd, IDC_BUTTON_PLAIN);
    DWORD dwStyle = static_cast<DWORD>(::GetClassLongA(hPlain, GCL_STYLE));
    EXPECT_EQ(dwStyle & CS_DBLCLKS, 0u);
    // Put it back, then attach another button: the class loses it again.
    ::SetClassLongA(hPlain, GCL_STYLE, static_cast<LONG>(dwStyle | CS_DBLCLKS));
    CxButton extra;
    ASSERT_TRUE(extra.SubclassWindow(hPlain));
    EXPECT_EQ(static_cast<DWORD>(::GetClassLongA(hPlain, GCL_STYLE)) & CS_DBLCLKS, 0u);
    HWND hOther = ::CreateWindowExA(0, "BUTTON", "x", WS_CHILD, 0, 0, 10, 10, dlg.m_hWnd, nullptr,
                                    nullptr, nullptr);
    EXPECT_EQ(static_cast<DWORD>(::GetClassLongA(hOther, GCL_STYLE)) & CS_DBLCLKS, 0u);
    ::DestroyWindow(hOther);
    extra.UnsubclassWindow();
}

struct PixelCheck {
    int x, y;
    COLORREF cr;
};

struct LookCase {
    const char* name;
    std::function<void(TestDialog&)> setup;
    std::vector<PixelCheck> pixels;
};

// The glow's pixels of a 75 x 23 button, worked out by hand from the rule:
// centre (37, -109) normal, (37, -98) hovered, (37, -86) pressed, radius 132.
const COLORREF kNormalAt3x10 = RGB(227, 222, 214);
const COLORREF kNormalAt2x10 = RGB(226, 222, 213);
const COLORREF kNormalAt4x10 = RGB(227, 223, 214);
const COLORREF kHoverAt3x10 = RGB(246, 241, 232);
const COLORREF kHoverAt1x21 = RGB(226, 221, 213);
const COLORREF kPressedAt3x10 = RGB(255, 255, 252);

TEST_F(CxButtonTest, LooksFollowTheStateTable)
{
    const LookCase cases[] = {
        // A table of rows: the formatter would put each pixel of a row on a line of its own.
        // clang-format off
        {"normal", [](TestDialog&) {},
         {{37, 1, RGB(252, 247, 238)}, {1, 21, kFace}, {0, 0, kGrey}, {10, 0, kGrey},
          {0, 10, kGrey}, {74, 0, kBlack}, {0, 22, kBlack}, {74, 22, kBlack}, {74, 10, kBlack},
          {3, 10, kNormalAt3x10}}},
        {"hover", [](TestDialog& d) { d.m_btnStart.m_bHover = TRUE; },
         {{37, 1, kWhite}, {0, 0, kGrey}, {74, 22, kBlack}, {3, 10, kHoverAt3x10},
          {1, 21, kHoverAt1x21}}},
        {"pressed", [](TestDialog& d) { d.m_btnStart.m_bPressed = TRUE; },
         {{37, 1, kWhite}, {0, 0, kBlack}, {10, 0, kBlack}, {0, 10, kBlack},
          {74, 0, kGrey}, {0, 22, kGrey}, {74, 22, kGrey}, {3, 10, kPressedAt3x10}}},
        {"pressed wins over hover",
         [](TestDialog& d) { d.m_btnStart.m_bPressed = d.m_btnStart.m_bHover = TRUE; },
         {{0, 0, kBlack}, {74, 22, kGrey}, {3, 10, kPressedAt3x10}}},
        {"disabled, whatever the flags",
         [](TestDialog& d) {
             d.m_btnStart.m_bPressed = d.m_btnStart.m_bHover = TRUE;
             d.m_btnStart.EnableWindow(FALSE);
         },
         {{37, 1, kFace}, {1, 21, kFace}, {3, 10, kFace}, {0, 0, kBlack}, {74, 0, kBlack},
          {0, 22, kBlack}, {74, 22, kBlack}, {10, 0, kBlack}}},
        {"focused",
         [](TestDialog& d) { d.m_btnStart.SetFocus(); },
         {{3, 3, kBlack}, {3, 10, kBlack}, {10, 3, kBlack}, {71, 10, kBlack}, {10, 19, kBlack},
          {71, 19, kBlack}, {2, 10, kNormalAt2x10}, {4, 10, kNormalAt4x10}, {0, 0, kGrey}}},
        // clang-format on
    };
    for (const LookCase& c : cases) {
        dlg.m_btnStart.m_bHover = dlg.m_btnStart.m_bPressed = FALSE;
        dlg.m_btnStart.EnableWindow(TRUE);
        dlg.m_edFirst.SetFocus();
        c.setup(dlg);
        if (std::string(c.name) == "focused") {
            ASSERT_EQ(CWnd::GetFocus(), &dlg.m_btnStart);
        }
        Canvas canvas(kButtonWidth, kButtonHeight);
        Render(canvas);
        for (const PixelCheck& p : c.pixels)
            EXPECT_EQ(canvas.Pixel(p.x, p.y), p.cr) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(CxButtonTest, TextIsDrawnInTheMiddleWithoutABox)
{
    Canvas canvas(kButtonWidth, kButtonHeight);
    Render(canvas);
    int nBlack = 0;
    int nTop = 0;
    for (int y = 2; y < kButtonHeight - 2; ++y)
        for (int x = 2; x < kButtonWidth - 2; ++x)
            if (canvas.Pixel(x, y) == kBlack) {
                ++nBlack;
                nTop += y < 5;
            }
    EXPECT_GT(nBlack, 10);   // "Start" in black
    EXPECT_EQ(nTop, 0);      // centred vertically: nothing near the top

    // Without a text only face, glow and frame remain.
    dlg.m_btnStart.SetWindowText("");
    Canvas empty(kButtonWidth, kButtonHeight);
    Render(empty);
    const GlowCircle normal = ButtonGlow(kButtonWidth, kButtonHeight, false, false);
    ASSERT_EQ(normal.x, kXc);
    ASSERT_EQ(normal.y, kButtonHeight - kRadius);
    ASSERT_EQ(normal.nRadius, kRadius);
    for (int y = 1; y < kButtonHeight - 1; ++y)
        for (int x = 1; x < kButtonWidth - 1; ++x)
            ASSERT_EQ(empty.Pixel(x, y), GlowPixel(kFace, kGlow, normal, x, y)) << x << "," << y;
}

TEST_F(CxButtonTest, TheDialogReflectsDrawingToTheButton)
{
    // The real road: the button's own paint asks its parent, which hands
    // WM_DRAWITEM back to the button object.
    Canvas canvas(kButtonWidth, kButtonHeight);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = IDC_BUTTON_START;
    dis.hwndItem = dlg.m_btnStart.m_hWnd;
    dis.hDC = canvas.DC();
    EXPECT_EQ(dlg.SendMessage(WM_DRAWITEM, IDC_BUTTON_START, reinterpret_cast<LPARAM>(&dis)), TRUE);
    EXPECT_EQ(canvas.Pixel(37, 1), RGB(252, 247, 238));

    Canvas printed(kButtonWidth, kButtonHeight);
    ::SendMessageA(dlg.m_btnStart.m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed.DC()),
                   PRF_CLIENT);
    EXPECT_EQ(printed.Pixel(37, 1), RGB(252, 247, 238));
    EXPECT_EQ(printed.Pixel(0, 0), kGrey);
}

TEST_F(CxButtonTest, HoverTakesTheCaptureAndLeavingGivesItBack)
{
    CxButton& button = dlg.m_btnStart;
    // The cursor where an earlier run left it would hover the button again
    // as soon as it lets the capture go.
    CPoint away = ScreenPoint(-20, 10);
    ::SetCursorPos(away.x, away.y);
    PumpPending();
    MessageSequence seq(button.m_hWnd);
    ::ValidateRect(button.m_hWnd, nullptr);
    Mouse(WM_MOUSEMOVE, 10, 10);
    EXPECT_TRUE(button.m_bHover);
    EXPECT_EQ(::GetCapture(), button.m_hWnd);

    Mouse(WM_MOUSEMOVE, 12, 10);   // still inside: nothing new

    Mouse(WM_MOUSEMOVE, kButtonWidth, 10);   // the right edge is outside
    EXPECT_FALSE(button.m_bHover);
    EXPECT_EQ(::GetCapture(), nullptr);
    const MessageTable hover = {
        {WM_MOUSEMOVE, kPosted | kLParam, 0, MAKELPARAM(10, 10)},
        {WM_PAINT, kPosted, 0, 0},   // the hover look
        {WM_MOUSEMOVE, kPosted | kLParam, 0, MAKELPARAM(12, 10)},
        {WM_MOUSEMOVE, kPosted | kLParam, 0, MAKELPARAM(kButtonWidth, 10)},
        {WM_CAPTURECHANGED, kSent | kLParam, 0, 0},
        {WM_PAINT, kPosted, 0, 0},   // the normal look again
    };
    EXPECT_TRUE(seq.Matches(hover, {WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(CxButtonTest, PressDragOffAndReleaseOutsideGivesNoClick)
{
    CxButton& button = dlg.m_btnStart;
    dlg.m_edFirst.SetFocus();
    Mouse(WM_MOUSEMOVE, 10, 10);
    MessageSequence seq(button.m_hWnd);
    Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    EXPECT_TRUE(button.m_bPressed);
    EXPECT_EQ(::GetCapture(), button.m_hWnd);

    Mouse(WM_MOUSEMOVE, -20, 10, MK_LBUTTON);
    EXPECT_FALSE(button.m_bHover);
    EXPECT_TRUE(button.m_bPressed);   // the pressed look stays until the release
    EXPECT_EQ(::GetCapture(), button.m_hWnd);
    Canvas dragged(kButtonWidth, kButtonHeight);
    Render(dragged);
    EXPECT_EQ(dragged.Pixel(0, 0), kBlack);

    CPoint outside = ScreenPoint(-20, 10);
    ::SetCursorPos(outside.x, outside.y);
    Mouse(WM_LBUTTONUP, -20, 10);
    EXPECT_FALSE(button.m_bHover);
    EXPECT_FALSE(button.m_bPressed);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(dlg.clicks[IDC_BUTTON_START], 0);
    Canvas released(kButtonWidth, kButtonHeight);
    Render(released);
    EXPECT_EQ(released.Pixel(0, 0), kGrey);
    EXPECT_EQ(released.Pixel(37, 1), RGB(252, 247, 238));

    // The system's own highlight goes as the mouse leaves; the release
    // outside lets the capture go and commands nothing.
    const LPARAM lOutside = MAKELPARAM(static_cast<WORD>(-20), 10);
    const MessageTable dragOff = {
        {WM_MOUSEMOVE, kPosted | kWParam | kLParam, MK_LBUTTON, lOutside},
        {BM_SETSTATE, kSent | kWParam, FALSE, 0},
        {WM_LBUTTONUP, kPosted | kLParam, 0, lOutside},
        {WM_CAPTURECHANGED, kSent | kLParam, 0, 0},
    };
    EXPECT_TRUE(seq.Matches(PressInside(true) + dragOff, kMouseMessages));
}

TEST_F(CxButtonTest, PressAndReleaseInsideClicksOnceAndKeepsTheCapture)
{
    CxButton& button = dlg.m_btnStart;
    dlg.m_edFirst.SetFocus();
    CPoint inside = ScreenPoint(10, 10);
    ::SetCursorPos(inside.x, inside.y);
    Mouse(WM_MOUSEMOVE, 10, 10);
    MessageSequence seq(button.m_hWnd);
    Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 10, 10);
    EXPECT_EQ(dlg.clicks[IDC_BUTTON_START], 1);
    EXPECT_FALSE(button.m_bPressed);
    EXPECT_TRUE(button.m_bHover);
    EXPECT_EQ(::GetCapture(), button.m_hWnd);

    // A quick second press is a press, not a double click.
    Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 10, 10);
    EXPECT_EQ(dlg.clicks[IDC_BUTTON_START], 2);
    // Taken back after the click without a change: nobody had it.
    EXPECT_TRUE(
        seq.Matches(PressInside(true) + ReleaseInside() + PressInside(false) + ReleaseInside(),
                    kMouseMessages));
}

TEST_F(CxButtonTest, AButtonDisabledByItsClickLetsTheCaptureGo)
{
    CxButton& button = dlg.m_btnStart;
    dlg.m_edFirst.SetFocus();
    CPoint inside = ScreenPoint(10, 10);
    ::SetCursorPos(inside.x, inside.y);
    Mouse(WM_MOUSEMOVE, 10, 10);
    MessageSequence seq(button.m_hWnd);
    Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    button.EnableWindow(FALSE);   // as a click handler might
    Mouse(WM_LBUTTONUP, 10, 10);
    EXPECT_FALSE(button.m_bHover);
    EXPECT_FALSE(button.m_bPressed);
    EXPECT_EQ(::GetCapture(), nullptr);
    // Disabling cancels the press: the capture and the highlight go inside
    // WM_CANCELMODE, and the release then commands nothing.
    const MessageTable disabled = {
        {WM_CANCELMODE, kSent, 0, 0},
        {WM_CAPTURECHANGED, kSent | kDefault | kLParam, 0, 0},
        {BM_SETSTATE, kSent | kDefault | kWParam, FALSE, 0},
        {WM_ENABLE, kSent | kWParam, FALSE, 0},
        {WM_LBUTTONUP, kPosted | kLParam, 0, MAKELPARAM(10, 10)},
    };
    EXPECT_TRUE(seq.Matches(PressInside(true) + disabled, kMouseMessages));
}

TEST_F(CxButtonTest, FocusChangesRepaint)
{
    CxButton& button = dlg.m_btnStart;
    dlg.m_edFirst.SetFocus();
    PumpPending();
    ::ValidateRect(button.m_hWnd, nullptr);
    button.SetFocus();
    RECT rcUpdate = {};
    EXPECT_TRUE(::GetUpdateRect(button.m_hWnd, &rcUpdate, FALSE));
    EXPECT_EQ(CRect(rcUpdate), CRect(0, 0, kButtonWidth, kButtonHeight));
    PumpPending();
    ::ValidateRect(button.m_hWnd, nullptr);
    dlg.m_edFirst.SetFocus();
    EXPECT_TRUE(::GetUpdateRect(button.m_hWnd, &rcUpdate, FALSE));
    EXPECT_EQ(CRect(rcUpdate), CRect(0, 0, kButtonWidth, kButtonHeight));
}

TEST_F(CxButtonTest, AThousandPaintsLeaveNoGdiObjectBehind)
{
    CxButton& button = dlg.m_btnStart;
    MessageLog log;
    button.Invalidate();
    button.UpdateWindow();
    AfxDeleteTempMaps();
    const int nBefore = LiveGdiObjects();
    ASSERT_GT(nBefore, 0);
    for (int i = 0; i < 1000; ++i) {
        button.Invalidate();
        button.UpdateWindow();
    }
    AfxDeleteTempMaps();
    EXPECT_EQ(LiveGdiObjects(), nBefore);
    EXPECT_EQ(log.Count(dlg.m_hWnd, WM_DRAWITEM), 1001);   // each one a real owner-drawn paint
}

}   // namespace
