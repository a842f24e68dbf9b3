// What counts as a press of the start button, tried from outside as a
// host, an accelerator, an automation tool and the user's mouse would: a
// press starts the tool only from a visible notice, with the button visible
// and enabled and an upgrade offered; a button that the notice hides or
// closes lets go of the mouse, so that a click on the window beneath stays
// there.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "contract/NoticeIds.h"
#include "host/sim/ExecutableDirectory.h"
#include "tests/afx/WindowTestKit.h"
#include "tests/notice/NoticeFixture.h"
#include "tests/notice/ToolFiles.h"
#include "tests/support/MessageSequence.h"

namespace {

// Looked at beside a table's own: a press, a highlight or a click that the
// table leaves out fails it.
const std::vector<UINT> kPressMessages = {BM_CLICK,    WM_LBUTTONDOWN,    WM_LBUTTONUP,
                                          BM_SETSTATE, WM_CAPTURECHANGED, WM_COMMAND};

LPARAM ClientPoint(const POINT& pt)
{
    return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

class NoticePress : public NoticeFixture {
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        StartHost();
    }

    HWND StartButton() const { return Control(IDC_START_UPGRADE); }

    // The middle of the start button, in its client coordinates and on
    // the screen.
    POINT ButtonMiddle() const
    {
        RECT rc = {};
        GetClientRect(StartButton(), &rc);
        return POINT{rc.right / 2, rc.bottom / 2};
    }
    POINT ButtonMiddleOnScreen() const
    {
        POINT pt = ButtonMiddle();
        ClientToScreen(StartButton(), &pt);
        return pt;
    }

    // A point of the frame that the notice does not cover.
    POINT AwayFromTheNotice() const
    {
        RECT rc = {};
        GetWindowRect(Notice(), &rc);
        return POINT{rc.right + 40, rc.top + 10};
    }

    size_t ToolCalls() const { return LoggedToolCalls(ExecutableDirectory()).size(); }

    // Row 1 of the button's image, above its text and its focus frame: the
    // glow there tells the normal look from the hover and pressed ones.
    std::vector<COLORREF> GlowRow() const
    {
        RECT rc = {};
        GetClientRect(StartButton(), &rc);
        Canvas canvas(rc.right, rc.bottom);
        SendMessageA(StartButton(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC()),
                     PRF_CLIENT);
        std::vector<COLORREF> row;
        for (int x = 0; x < rc.right; ++x)
            row.push_back(canvas.Pixel(x, 1));
        return row;
    }

    // The left button going down or up where the pointer is, as the mouse
    // does it: the system sends it to the window that holds the capture,
    // or else to the one under the pointer.
    static void MouseButton(DWORD dwFlags)
    {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = dwFlags;
        SendInput(1, &input, sizeof input);
        PumpPending();
    }

    ToolFilesAside toolFiles{ExecutableDirectory()};
};

TEST_F(NoticePress, AHiddenOrClosedNoticeLetsGoOfTheMouse)
{
    // The button's and the notice's messages from the press (if any) to
    // the click beneath: the button lets the capture go as the notice is
    // hidden (or, pressed, as the ended dialog takes its focus), and the
    // click never reaches it.
    const ExpectedMessage down = {WM_LBUTTONDOWN, kPosted, 0, 0};
    const ExpectedMessage pushed = {BM_SETSTATE, kSent | kWParam, TRUE, 0};
    const ExpectedMessage letGo = {WM_CAPTURECHANGED, kSent | kLParam, 0, 0};
    const ExpectedMessage letGoAsFocusGoes = {WM_CAPTURECHANGED, kSent | kDefault | kLParam, 0, 0};
    const ExpectedMessage unpushed = {BM_SETSTATE, kSent | kDefault | kWParam, FALSE, 0};
    // A close ends the dialog through the command the dialog manager posts.
    const ExpectedMessage cancel = {WM_COMMAND, kPosted | kParent | kWParam,
                                    MAKEWPARAM(IDCANCEL, BN_CLICKED), 0};
    struct Case {
        const char* pszWhat;
        std::function<void()> hide;
        bool bHeldDown;   // the user holds the left button down on it meanwhile
        // After the press, if any: the button takes the capture it holds.
        MessageTable sequence;
    } const cases[] = {
        {"_HideWindow", [this] { EXPECT_EQ(host.HideNotice().nResult, 1); }, false, {letGo}},
        // What Alt+F4 sends.
        {"WM_CLOSE", [this] { SendMessageA(Notice(), WM_CLOSE, 0, 0); }, false, {cancel, letGo}},
        {"_HideWindow, the button held down",
         [this] { EXPECT_EQ(host.HideNotice().nResult, 1); },
         true,
         {pushed, letGo, unpushed}},
        {"WM_CLOSE, the button held down",
         [this] { SendMessageA(Notice(), WM_CLOSE, 0, 0); },
         true,
         {pushed, cancel, letGoAsFocusGoes, unpushed}},
    };
    Scene().update.iVersionState = 1;
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(OpenNotice());
        SetCursorPos(AwayFromTheNotice().x, AwayFromTheNotice().y);
        PumpPending();
        const std::vector<COLORREF> normal = GlowRow();

        // The pointer comes to rest on the button: it hovers, holding the
        // capture to see the pointer leave.
        const POINT spot = ButtonMiddleOnScreen();
        SetCursorPos(spot.x, spot.y);
        PostMessageA(StartButton(), WM_MOUSEMOVE, 0, ClientPoint(ButtonMiddle()));
        PumpPending();
        ASSERT_EQ(GetCapture(), StartButton()) << c.pszWhat << ": the button hovers";
        ASSERT_NE(GlowRow(), normal) << c.pszWhat << ": in its hover look";
        // From the list, which is no edit: no focus notification.
        SetFocus(Control(IDC_NOTES_LIST));
        PumpPending();
        MessageSequence seq(StartButton());
        if (c.bHeldDown)
            MouseButton(MOUSEEVENTF_LEFTDOWN);

        c.hide();
        PumpPending();
        ASSERT_FALSE(IsWindowVisible(Notice())) << c.pszWhat;
        EXPECT_EQ(GetCapture(), nullptr) << c.pszWhat << ": the hidden button holds the mouse";
        EXPECT_EQ(GlowRow(), normal) << c.pszWhat << ": the hidden button kept its look";

        // The user clicks the same spot (or lets the button go there), now
        // on the window beneath.
        HWND hBeneath = WindowFromPoint(spot);
        ASSERT_NE(hBeneath, StartButton()) << c.pszWhat;
        MessageLog log;
        if (!c.bHeldDown)
            MouseButton(MOUSEEVENTF_LEFTDOWN);
        MouseButton(MOUSEEVENTF_LEFTUP);
        EXPECT_EQ(ToolCalls(), 0u) << c.pszWhat << ": a click on another window started the tool";
        EXPECT_TRUE(boxes.Boxes().empty()) << c.pszWhat;
        EXPECT_EQ(log.Count(StartButton(), WM_LBUTTONUP), 0) << c.pszWhat;
        EXPECT_EQ(log.Count(hBeneath, WM_LBUTTONUP), 1) << c.pszWhat << ": the click went astray";
        MessageTable sequence;
        if (c.bHeldDown) {
            sequence = {down,
                        {WM_CAPTURECHANGED, kSent | kLParam, 0,
                         reinterpret_cast<LPARAM>(StartButton())}};
        }
        sequence.insert(sequence.end(), c.sequence.begin(), c.sequence.end());
        EXPECT_TRUE(seq.Matches(sequence, kPressMessages)) << c.pszWhat;

        // Shown again with the pointer elsewhere, the button looks as it
        // did before the pointer came.
        SetCursorPos(AwayFromTheNotice().x, AwayFromTheNotice().y);
        ASSERT_EQ(host.ShowNotice().nResult, 1) << c.pszWhat;
        PumpPending();
        ASSERT_TRUE(IsWindowVisible(Notice())) << c.pszWhat;
        EXPECT_EQ(GlowRow(), normal) << c.pszWhat;
        EXPECT_EQ(GetCapture(), nullptr) << c.pszWhat;
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
    }
}

// How a press reaches the button or the notice from outside.
struct PressKind {
    const char* pszWhat;
    std::function<void(HWND hNotice, HWND hButton, POINT middle)> press;
    // The button's and the notice's messages when the button reports a
    // click, and when it does not.
    MessageTable clicked;
    MessageTable refused;
};

std::vector<PressKind> PressKinds(HWND hButton)
{
    const LPARAM lButton = reinterpret_cast<LPARAM>(hButton);
    const ExpectedMessage click = {WM_COMMAND, kSent | kParent | kWParam | kLParam,
                                   MAKEWPARAM(IDC_START_UPGRADE, BN_CLICKED), lButton};
    return {
        {"BM_CLICK",
         [](HWND, HWND hTo, POINT) { SendMessageA(hTo, BM_CLICK, 0, 0); },
         {{BM_CLICK, kSent, 0, 0},
          {WM_LBUTTONDOWN, kSent | kDefault, 0, 0},
          {BM_SETSTATE, kSent | kDefault | kWParam, TRUE, 0},
          {WM_LBUTTONUP, kSent | kDefault, 0, 0},
          {BM_SETSTATE, kSent | kDefault | kWParam, FALSE, 0},
          {WM_CAPTURECHANGED, kSent | kDefault | kLParam, 0, 0},
          click},
         {{BM_CLICK, kSent, 0, 0},
          {WM_LBUTTONDOWN, kSent | kDefault, 0, 0},
          {WM_LBUTTONUP, kSent | kDefault, 0, 0}}},
        // The notice's own message: the button has no say in it.
        {"a posted WM_COMMAND(1074, BN_CLICKED)",
         [](HWND hNotice, HWND hFrom, POINT) {
             PostMessageA(hNotice, WM_COMMAND, MAKEWPARAM(IDC_START_UPGRADE, BN_CLICKED),
                          reinterpret_cast<LPARAM>(hFrom));
         },
         {{WM_COMMAND, kPosted | kParent | kWParam | kLParam,
           MAKEWPARAM(IDC_START_UPGRADE, BN_CLICKED), lButton}},
         {{WM_COMMAND, kPosted | kParent | kWParam | kLParam,
           MAKEWPARAM(IDC_START_UPGRADE, BN_CLICKED), lButton}}},
        {"a posted mouse down and up",
         [](HWND, HWND hTo, POINT middle) {
             PostMessageA(hTo, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(middle));
             PostMessageA(hTo, WM_LBUTTONUP, 0, ClientPoint(middle));
         },
         {{WM_LBUTTONDOWN, kPosted, 0, 0},
          {BM_SETSTATE, kSent | kWParam, TRUE, 0},
          {WM_LBUTTONUP, kPosted, 0, 0},
          {BM_SETSTATE, kSent | kWParam, FALSE, 0},
          {WM_CAPTURECHANGED, kSent | kLParam, 0, 0},
          click},
         {{WM_LBUTTONDOWN, kPosted, 0, 0}, {WM_LBUTTONUP, kPosted, 0, 0}}},
    };
}

TEST_F(NoticePress, APressCountsOnlyFromAVisibleEnabledButtonWithAnUpgradeOffered)
{
    struct Case {
        const char* pszWhat;
        std::function<void()> scene;             // before the notice opens
        std::function<void(HWND, HWND)> after;   // once it is open: notice, button
        bool bButtonClicks;                      // the button reports a click to the notice
        bool bToolStarts;
    } const cases[] = {
        {"an upgrade offered (state 1)", [this] { Scene().update.iVersionState = 1; }, nullptr,
         true, true},
        {"trading hours (the server answers 13304)",
         [this] {
             Scene().update.iVersionState = 1;
             Scene().answer3001.outcome = AnswerScenario::kRefuse;
             Scene().answer3001.code = "13304";
         },
         nullptr, false, false},
        {"trading hours (the host's state -2)", [this] { Scene().update.iVersionState = -2; },
         nullptr, false, false},
        {"up to date (state 0)", [this] { Scene().update.iVersionState = 0; }, nullptr, false,
         false},
        // An enabled button clicks; the notice still offers no upgrade.
        {"up to date, the button enabled from outside",
         [this] { Scene().update.iVersionState = 0; },
         [](HWND, HWND hButton) { EnableWindow(hButton, TRUE); }, true, false},
        {"an upgrade offered, the notice hidden by the host",
         [this] { Scene().update.iVersionState = 1; },
         [this](HWND, HWND) { EXPECT_EQ(host.HideNotice().nResult, 1); }, false, false},
        {"an upgrade offered, the button hidden", [this] { Scene().update.iVersionState = 1; },
         [](HWND, HWND hButton) { ShowWindow(hButton, SW_HIDE); }, false, false},
    };
    SetCursorPos(0, 0);
    for (const Case& c : cases) {
        c.scene();
        ASSERT_NO_FATAL_FAILURE(OpenNotice()) << c.pszWhat;
        HWND hNotice = Notice();
        HWND hButton = StartButton();
        if (c.after)
            c.after(hNotice, hButton);
        PumpPending();
        for (const PressKind& kind : PressKinds(hButton)) {
            size_t nCalls = ToolCalls();
            // From the list, which is no edit: no focus notification.
            SetFocus(Control(IDC_NOTES_LIST));
            PumpPending();
            std::vector<SeenMessage> seen;
            {
                MessageSequence seq(hButton);
                kind.press(hNotice, hButton, ButtonMiddle());
                PumpPending();
                seen = seq.Seen();
            }
            EXPECT_EQ(ToolCalls(), nCalls + (c.bToolStarts ? 1 : 0))
                << c.pszWhat << ", " << kind.pszWhat;
            EXPECT_TRUE(
                MatchSequence(seen, c.bButtonClicks ? kind.clicked : kind.refused, kPressMessages))
                << c.pszWhat << ", " << kind.pszWhat;
            EXPECT_NE(GetCapture(), hButton) << c.pszWhat << ", " << kind.pszWhat;
        }
        EXPECT_TRUE(boxes.Boxes().empty()) << c.pszWhat;
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
    }
}

}   // namespace
