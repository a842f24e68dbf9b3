// Window objects on real windows: the handle map, creation and
// subclassing, message maps with their handler signatures, reflection, and
// the application's pump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afx/WindowLibrary.h"
#include "tests/afx/WindowTestKit.h"

namespace {

// One handler call, reduced to values that compare. Handlers put 0 in the slots they don't need,
// so whole lists of calls can be matched with a single EXPECT_EQ.
struct Call {
    std::string what;
    int a, b, c;
    bool operator==(const Call& o) const
    {
        return what == o.what && a == o.a && b == o.b && c == o.c;
    }
};
// GoogleTest finds this by argument-dependent lookup and prints readable calls when a comparison
// fails, for example size(0,120,80).
std::ostream& operator<<(std::ostream& os, const Call& c)
{
    return os << c.what << "(" << c.a << "," << c.b << "," << c.c << ")";
}

// A window whose map takes every message kind the library offers.
class MappedWnd : public CWnd {
public:
    std::vector<Call> calls;
    // Holds at most eight entries: enough to compare the start of creation with the log, without
    // growing for the life of the window.
    std::vector<UINT> firstMessages;   // as the object's procedure saw them
    bool bPreSubclassed = false;
    bool bPostNcDestroy = false;

    // Records before handing on, so a message sent from inside the handling of another is listed
    // after the outer one, in order of arrival.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (firstMessages.size() < 8)
            firstMessages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void PreSubclassWindow() override { bPreSubclassed = true; }
    // Only sets the flag. The tests keep these objects as locals, so nothing may delete the object
    // when its window goes.
    void PostNcDestroy() override { bPostNcDestroy = true; }

    // Records first, then lets the default processing see the same message; OnMove and the mouse
    // handlers record only.
    void OnSize(UINT n, int cx, int cy)
    {
        calls.push_back({"size", int(n), cx, cy});
        Default();
    }
    void OnMove(int x, int y) { calls.push_back({"move", x, y, 0}); }
    void OnShowWindow(BOOL b, UINT s)
    {
        calls.push_back({"show", b, int(s), 0});
        Default();
    }
    void OnMouseMove(UINT f, CPoint p) { calls.push_back({"mousemove", int(f), p.x, p.y}); }
    void OnLButtonDown(UINT f, CPoint p) { calls.push_back({"ldown", int(f), p.x, p.y}); }
    void OnLButtonUp(UINT f, CPoint p) { calls.push_back({"lup", int(f), p.x, p.y}); }
    // Only whether a window object came along is kept, as 1 or 0, because its address can't be
    // written into an expected list.
    void OnSetFocus(CWnd* p) { calls.push_back({"setfocus", p != nullptr, 0, 0}); }
    void OnKillFocus(CWnd* p) { calls.push_back({"killfocus", p != nullptr, 0, 0}); }
    void OnChar(UINT ch, UINT rep, UINT fl)
    {
        calls.push_back({"char", int(ch), int(rep), int(fl)});
    }
    void OnKeyDown(UINT ch, UINT rep, UINT fl)
    {
        calls.push_back({"keydown", int(ch), int(rep), int(fl)});
    }
    // The returned brush becomes the reply to the colour message, which lets the test compare the
    // two. A stock brush must not be deleted, so nobody has to own it.
    HBRUSH OnCtlColor(CDC*, CWnd* pWnd, UINT n)
    {
        calls.push_back({"ctlcolor", int(n), pWnd != nullptr, 0});
        return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    }
    void OnGo() { calls.push_back({"go", 0, 0, 0}); }
    void OnDone() { calls.push_back({"done", 0, 0, 0}); }

    DECLARE_MESSAGE_MAP()
};

// Both command entries match on identifier and notification code. BN_CLICKED is 0, the same code a
// menu command carries, so WM_COMMAND with 42 or 43 in the low word and 0 in the high word reaches
// OnGo or OnDone.
BEGIN_MESSAGE_MAP(MappedWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_SHOWWINDOW()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(42, &MappedWnd::OnGo)
    ON_COMMAND(43, &MappedWnd::OnDone)
END_MESSAGE_MAP()

// A derived map: its own size handler comes first, the rest is the base's.
class DerivedWnd : public MappedWnd {
public:
    // Not virtual: it hides the base's OnSize, and the entry in this class's own map is what makes
    // WM_SIZE arrive here. The width goes into the first slot, so a 33 by 44 size is recorded as
    // (33,0,0).
    void OnSize(UINT, int cx, int) { calls.push_back({"derived size", cx, 0, 0}); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, MappedWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

HWND MakeFrame(CWnd& wnd)
{
    const char* pszClass = AfxRegisterWndClass(0);
    // GoogleTest's fatal assertions need a function that returns void, so failures here are
    // recorded and the function goes on to return whatever handle the object has.
    EXPECT_NE(pszClass, nullptr);
    // Without WS_VISIBLE the frame stays hidden, so a test that needs painting has to show it
    // first.
    EXPECT_TRUE(wnd.CreateEx(0, pszClass, "frame", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, nullptr,
                             nullptr));
    return wnd.m_hWnd;
}

TEST(Wnd, CreateExDeliversEveryMessageFromTheFirst)
{
    // The log has to exist before the window is created, since it records only while it lives;
    // started later, it would miss the first messages and the comparison would be shifted.
    MessageLog log;
    MappedWnd wnd;
    HWND hWnd = MakeFrame(wnd);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_TRUE(wnd.bPreSubclassed);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    std::vector<UINT> sent;
    for (const LoggedMessage& m : log.For(hWnd))
        if (sent.size() < wnd.firstMessages.size())
            sent.push_back(m.message);
    // The hook's list is cut to the length of the object's list, so both cover the same opening
    // stretch. Had the object been attached late, its list would start with a later message than
    // the hook's.
    EXPECT_EQ(wnd.firstMessages, sent);
    // Looked for anywhere in the list, because an overlapped window gets WM_GETMINMAXINFO before
    // WM_NCCREATE.
    EXPECT_NE(std::find(sent.begin(), sent.end(), static_cast<UINT>(WM_NCCREATE)), sent.end());

    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_TRUE(wnd.bPostNcDestroy);
    // The handle is dead by now and serves only as a key: the map must have dropped its entry
    // along with the window.
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(Wnd, RegisteredClassesAreSharedPerStyle)
{
    const char* pszA = AfxRegisterWndClass(CS_DBLCLKS);
    // Compares pointers: a second request for the same style must return the very same name. The
    // next check compares text, since two different pointers could still hold equal names.
    EXPECT_EQ(AfxRegisterWndClass(CS_DBLCLKS), pszA);
    EXPECT_NE(std::string(AfxRegisterWndClass(0)), std::string(pszA));
    WNDCLASSA wc = {};
    EXPECT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), pszA, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS));
}

TEST(Wnd, HandleMapKeepsPermanentAndTemporaryObjects)
{
    // Created through the plain API, so no object knows the window yet and the permanent lookup
    // must come back empty.
    HWND hRaw = CreateWindowExA(0, "STATIC", "raw", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hRaw, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hRaw), nullptr);
    CWnd* pTemp = CWnd::FromHandle(hRaw);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hRaw);
    EXPECT_EQ(CWnd::FromHandle(hRaw), pTemp);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // Idle: the first call keeps the temporaries, the second frees them.
    pTemp->m_nFlags = 0x1234;
    // The flag value marks this particular object. Comparing pointers would prove little after the
    // temporaries are freed, since a new object may be given the old address; a fresh one shows 0
    // in m_nFlags instead.
    AfxGetApp()->OnIdle(0);
    EXPECT_EQ(CWnd::FromHandle(hRaw)->m_nFlags, 0x1234u);
    EXPECT_FALSE(AfxGetApp()->OnIdle(1));
    // pTemp dangles from here on and must not be used; the lookup makes a new temporary object for
    // the same window.
    EXPECT_EQ(CWnd::FromHandle(hRaw)->m_nFlags, 0u);
    EXPECT_TRUE(IsWindow(hRaw));

    CWnd first, second;
    EXPECT_TRUE(first.Attach(hRaw));
    EXPECT_FALSE(second.Attach(hRaw));   // one object per window
    EXPECT_FALSE(first.Attach(hRaw));
    // The lookup above left a temporary object for this handle, yet the attached one must win.
    EXPECT_EQ(CWnd::FromHandle(hRaw), &first);
    // Detaching separates the object from the window without destroying it, so the test has to
    // destroy the window itself at the end.
    EXPECT_EQ(first.Detach(), hRaw);
    EXPECT_EQ(CWnd::FromHandlePermanent(hRaw), nullptr);
    EXPECT_TRUE(IsWindow(hRaw));
    EXPECT_EQ(AfxSafeHwnd(nullptr), nullptr);
    DestroyWindow(hRaw);
}

TEST(Wnd, HandlersGetTheirArgumentsUnpacked)
{
    MappedWnd wnd;
    MakeFrame(wnd);
    // Creating the frame may already have called some handlers; only the messages sent below
    // should count.
    wnd.calls.clear();
    HWND h = wnd.m_hWnd;
    SendMessageA(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80));
    // -5 travels as the word 0xFFFB and has to be sign-extended on unpacking; zero extension would
    // yield 65531. The mouse position below checks the same with -3.
    SendMessageA(h, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(-5), 7));
    SendMessageA(h, WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
    SendMessageA(h, WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(static_cast<WORD>(-3), 4));
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(7, 8));
    // The window names itself as the one losing the focus, which gives the handler a non-null
    // object; the zero in WM_KILLFOCUS must give it null.
    SendMessageA(h, WM_SETFOCUS, reinterpret_cast<WPARAM>(h), 0);
    SendMessageA(h, WM_KILLFOCUS, 0, 0);
    // The low word of lParam is the repeat count and the high word the flags, so this must arrive
    // as 2 and 0x10.
    SendMessageA(h, WM_CHAR, 'q', MAKELPARAM(2, 0x10));
    SendMessageA(h, WM_KEYDOWN, VK_F5, MAKELPARAM(1, 0x3F));
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(42, BN_CLICKED), 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(42, BN_SETFOCUS), 0);   // no entry for that code
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(43, 0), 0);
    // Thirteen messages, twelve calls: the BN_SETFOCUS command leaves no record.
    const std::vector<Call> expected = {{"size", SIZE_RESTORED, 120, 80},
                                        {"move", -5, 7, 0},
                                        {"show", TRUE, SW_PARENTOPENING, 0},
                                        {"mousemove", MK_SHIFT, -3, 4},
                                        {"ldown", MK_LBUTTON, 5, 6},
                                        {"lup", 0, 7, 8},
                                        {"setfocus", 1, 0, 0},
                                        {"killfocus", 0, 0, 0},
                                        {"char", 'q', 2, 0x10},
                                        {"keydown", VK_F5, 1, 0x3F},
                                        {"go", 0, 0, 0},
                                        {"done", 0, 0, 0}};
    EXPECT_EQ(wnd.calls, expected);

    // Every control colour message reaches the one handler with its kind.
    wnd.calls.clear();
    Canvas canvas(2, 2);
    // The seven messages have consecutive numbers, and the handler's kind is the distance from the
    // first: WM_CTLCOLORMSGBOX gives 0, WM_CTLCOLORSTATIC gives 6.
    for (UINT m = WM_CTLCOLORMSGBOX; m <= WM_CTLCOLORSTATIC; ++m)
        EXPECT_EQ(SendMessageA(h, m, reinterpret_cast<WPARAM>(canvas.DC()),
                               reinterpret_cast<LPARAM>(h)),
                  reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH)));
    // Fatal, because the loop below indexes seven entries.
    ASSERT_EQ(wnd.calls.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(wnd.calls[static_cast<size_t>(i)], (Call{"ctlcolor", i, 1, 0}));
    wnd.DestroyWindow();
}

TEST(Wnd, DerivedMapsComeFirstAndChainToTheBase)
{
    DerivedWnd wnd;
    MakeFrame(wnd);
    wnd.calls.clear();
    SendMessageA(wnd.m_hWnd, WM_SIZE, 0, MAKELPARAM(33, 44));
    SendMessageA(wnd.m_hWnd, WM_CHAR, 'z', 1);
    // A single size record shows that the derived entry replaces the base's handler instead of
    // running before it. WM_CHAR has no entry in the derived map and is found in the base's.
    const std::vector<Call> expected = {{"derived size", 33, 0, 0}, {"char", 'z', 1, 0}};
    EXPECT_EQ(wnd.calls, expected);
    wnd.DestroyWindow();
}

// A button that paints itself and answers its own colours.
class SelfDrawnButton : public CButton {
public:
    int nDraws = 0;
    HDC hLastDC = nullptr;
    void DrawItem(LPDRAWITEMSTRUCT p) override
    {
        ++nDraws;
        hLastDC = p->hDC;
    }
    // TRUE tells the parent that the control has answered, and *pResult becomes the reply to the
    // parent's message. Anything else, WM_DRAWITEM included, goes to CButton, which leads to
    // DrawItem.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_CTLCOLORBTN) {
            *pResult = reinterpret_cast<LRESULT>(GetStockObject(GRAY_BRUSH));
            return TRUE;
        }
        return CButton::OnChildNotify(message, wParam, lParam, pResult);
    }
};

TEST(Wnd, ParentsReflectDrawingAndColoursToTheirControls)
{
    CWnd parent;   // without handlers of its own: CWnd's map reflects
    MakeFrame(parent);
    // For a child window the menu argument carries the control identifier, here 7, matching the
    // hand-made WM_DRAWITEM below. BS_OWNERDRAW makes the system send that message to the parent
    // for real paints too.
    HWND hButton = CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 5, 5, 40,
                                   20, parent.m_hWnd, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    SelfDrawnButton button;
    // Reflection needs an object attached to the control's handle; the plain button further down
    // shows the other case.
    ASSERT_TRUE(button.SubclassWindow(hButton));
    Canvas canvas(40, 20);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 7;
    dis.hwndItem = hButton;
    dis.hDC = canvas.DC();
    EXPECT_EQ(SendMessageA(parent.m_hWnd, WM_DRAWITEM, 7, reinterpret_cast<LPARAM>(&dis)), TRUE);
    EXPECT_EQ(button.nDraws, 1);
    EXPECT_EQ(button.hLastDC, canvas.DC());

    // The control's own paint goes the same way.
    parent.ShowWindow(SW_SHOWNA);
    InvalidateRect(hButton, nullptr, TRUE);
    // Sends WM_PAINT straight to the button without a trip through the queue, so the count has
    // risen from 1 to 2 by the next line and no pump is needed.
    UpdateWindow(hButton);
    EXPECT_EQ(button.nDraws, 2);

    EXPECT_EQ(SendMessageA(parent.m_hWnd, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(canvas.DC()),
                           reinterpret_cast<LPARAM>(hButton)),
              reinterpret_cast<LRESULT>(GetStockObject(GRAY_BRUSH)));
    // A control without an object gets the default answer.
    HWND hPlain = CreateWindowExA(0, "BUTTON", "p", WS_CHILD, 5, 30, 40, 20, parent.m_hWnd, nullptr,
                                  nullptr, nullptr);
    EXPECT_EQ(SendMessageA(parent.m_hWnd, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(canvas.DC()),
                           reinterpret_cast<LPARAM>(hPlain)),
              DefWindowProcA(parent.m_hWnd, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(canvas.DC()),
                             reinterpret_cast<LPARAM>(hPlain)));
    parent.DestroyWindow();
    EXPECT_EQ(button.m_hWnd, nullptr);   // the child went with its parent
}

// An edit whose characters are counted and passed on.
class CountingEdit : public CEdit {
public:
    int nChars = 0;
    // Passing the character on is what makes it appear in the control; without the base call the
    // count would be right but the text would stay empty.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        ++nChars;
        CEdit::OnChar(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

TEST(Wnd, SubclassingRoutesThroughTheObjectAndDefaultReachesTheControl)
{
    HWND hEdit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 80, 20, nullptr, nullptr, nullptr,
                                 nullptr);
    // Kept to show that subclassing replaces the window procedure and that unsubclassing puts
    // exactly this one back.
    auto pfnOriginal = GetWindowLongPtrA(hEdit, GWLP_WNDPROC);
    CountingEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(hEdit));
    EXPECT_NE(GetWindowLongPtrA(hEdit, GWLP_WNDPROC), pfnOriginal);
    SendMessageA(hEdit, WM_CHAR, 'o', 1);
    SendMessageA(hEdit, WM_CHAR, 'k', 1);
    EXPECT_EQ(edit.nChars, 2);
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "ok");
    EXPECT_EQ(edit.GetWindowTextLength(), 2);
    EXPECT_FALSE(edit.ModifyStyle(0, WS_POPUP));   // nothing to change
    EXPECT_TRUE(edit.ModifyStyle(0, ES_UPPERCASE));
    EXPECT_NE(edit.GetStyle() & ES_UPPERCASE, 0u);

    EXPECT_EQ(edit.UnsubclassWindow(), hEdit);
    EXPECT_EQ(GetWindowLongPtrA(hEdit, GWLP_WNDPROC), pfnOriginal);
    // Goes directly to the edit's own procedure now, so the object's count stays at 2.
    SendMessageA(hEdit, WM_CHAR, '!', 1);
    EXPECT_EQ(edit.nChars, 2);
    DestroyWindow(hEdit);
}

// Windows that record when the pump offers them a message.
class Translating : public CWnd {
public:
    // Keeps a reference to the caller's list and the bare name pointer, so both must outlive the
    // window object.
    Translating(std::vector<std::string>& order, const char* pszName, bool bConsume)
        : m_order(order), m_pszName(pszName), m_bConsume(bConsume)
    {
    }
    // Notes the offer before deciding. TRUE counts as consumed: it ends the walk up the parents
    // and keeps the message from being dispatched. Other messages are let through unrecorded.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_APP + 1)
            m_order.push_back(m_pszName);
        return m_bConsume && pMsg->message == WM_APP + 1;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP + 1)
            m_order.push_back(std::string(m_pszName) + " dispatched");
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::vector<std::string>& m_order;
    const char* m_pszName;
    bool m_bConsume;
};

TEST(Wnd, ThePumpOffersMessagesUpTheParentChainFirst)
{
    // With no consumer the message climbs from child to parent and is then dispatched to the
    // child. A consuming parent stops the dispatch, and a consuming child keeps even the parent
    // from seeing it.
    struct {
        bool bChildConsumes;
        bool bParentConsumes;
        std::vector<std::string> expected;
    } cases[] = {
        {false, false, {"child", "parent", "child dispatched"}},
        {false, true, {"child", "parent"}},
        {true, false, {"child"}},
    };
    for (const auto& c : cases) {
        // Declared before the windows so that it is destroyed after them, since they write to it
        // through a reference.
        std::vector<std::string> order;
        Translating parent(order, "parent", c.bParentConsumes);
        Translating child(order, "child", c.bChildConsumes);
        MakeFrame(parent);
        ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, 0, 0, 10, 10,
                                   parent.m_hWnd, nullptr));
        // Posted, not sent: a sent message goes directly to the window procedure and never passes
        // the pump.
        child.PostMessage(WM_APP + 1);
        PumpPending();
        EXPECT_EQ(order, c.expected);
        parent.DestroyWindow();
    }
}

TEST(Wnd, RunPumpsUntilQuitAndGoesIdleInBetween)
{
    class CountingApp : public CWinThread {
    public:
        std::vector<LONG> idle;
        BOOL OnIdle(LONG lCount) override
        {
            // Recorded first, so the sizes tested below include the current call. The second call
            // posts a message, which wakes the loop and restarts the count at 0; the fourth posts
            // the quit. That gives 0, 1, 0, 1.
            idle.push_back(lCount);
            if (idle.size() == 2)
                PostThreadMessageA(GetCurrentThreadId(), WM_APP + 8, 0, 0);
            if (idle.size() == 4)
                PostQuitMessage(9);
            return CWinThread::OnIdle(lCount);
        }
    } thread;
    PostThreadMessageA(GetCurrentThreadId(), WM_APP + 7, 0, 0);
    // Run returns the code given to PostQuitMessage.
    EXPECT_EQ(thread.Run(), 9);
    EXPECT_EQ(thread.idle, (std::vector<LONG>{0, 1, 0, 1}));
}

// Message boxes are answered by a hook that keeps their text.
std::string g_boxText;
std::string g_boxTitle;
// A hook procedure gets no pointer of the caller's, so the handle and the captured texts are
// shared with the test through globals.
HHOOK g_hBoxHook = nullptr;

// This hook kind runs after the window procedure has handled the message, so at WM_INITDIALOG the
// dialog has done its own setup and its texts can be read.
LRESULT CALLBACK AnswerBox(int nCode, WPARAM wParam, LPARAM lParam)
{
    auto* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (nCode == HC_ACTION && p->message == WM_INITDIALOG) {
        HWND hBox = p->hwnd;
        char sz[256] = {};
        GetWindowTextA(hBox, sz, sizeof sz);
        g_boxTitle = sz;
        GetDlgItemTextA(hBox, 0xFFFF, sz, sizeof sz);
        g_boxText = sz;
        // Posted so that the box finishes opening and its own modal loop takes the command; the
        // box then closes as if OK had been pressed.
        PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(g_hBoxHook, nCode, wParam, lParam);
}

TEST(Wnd, MessageBoxesCarryTheApplicationsName)
{
    // Must be in place before the box opens, since AfxMessageBox returns only once the box is
    // answered. The thread identifier limits the hook to this thread, and a procedure within the
    // process then needs no module handle.
    g_hBoxHook = SetWindowsHookExA(WH_CALLWNDPROCRET, AnswerBox, nullptr, GetCurrentThreadId());
    EXPECT_EQ(AfxMessageBox("something failed"), IDOK);
    UnhookWindowsHookEx(g_hBoxHook);
    EXPECT_EQ(g_boxText, "something failed");
    EXPECT_EQ(g_boxTitle, "WindowTests");
}

}   // namespace
