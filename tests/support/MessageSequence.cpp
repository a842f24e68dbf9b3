#include "tests/support/MessageSequence.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

MessageSequence* g_pRecorder = nullptr;

LRESULT CALLBACK SentHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && g_pRecorder) {
        auto* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        g_pRecorder->OnSent(p->hwnd, p->message, p->wParam, p->lParam);
    }
    // The system ignores the hook handle argument, so null will do; the call itself lets other
    // hooks on the thread run.
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK ReturnedHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && g_pRecorder)
        g_pRecorder->OnReturned(reinterpret_cast<const CWPRETSTRUCT*>(lParam)->hwnd);
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK PostedHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // A peek that leaves the message in the queue comes here too, with PM_NOREMOVE; recording it
    // would enter the same message twice.
    if (nCode == HC_ACTION && wParam == PM_REMOVE && g_pRecorder) {
        auto* p = reinterpret_cast<const MSG*>(lParam);
        g_pRecorder->OnPosted(p->hwnd, p->message, p->wParam, p->lParam);
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

struct MessageName {
    UINT message;
    const char* pszName;
};

// clang-format off
#define NAMED(m) {m, #m}
const MessageName kNames[] = {
    NAMED(WM_CREATE), NAMED(WM_DESTROY), NAMED(WM_MOVE), NAMED(WM_SIZE), NAMED(WM_ACTIVATE),
    NAMED(WM_SETFOCUS), NAMED(WM_KILLFOCUS), NAMED(WM_ENABLE), NAMED(WM_SETREDRAW),
    NAMED(WM_SETTEXT), NAMED(WM_GETTEXT), NAMED(WM_GETTEXTLENGTH), NAMED(WM_PAINT),
    NAMED(WM_CLOSE), NAMED(WM_ERASEBKGND), NAMED(WM_SHOWWINDOW), NAMED(WM_ACTIVATEAPP),
    NAMED(WM_SETCURSOR), NAMED(WM_MOUSEACTIVATE), NAMED(WM_CHILDACTIVATE),
    NAMED(WM_GETMINMAXINFO), NAMED(WM_DRAWITEM), NAMED(WM_SETFONT), NAMED(WM_GETFONT),
    NAMED(WM_WINDOWPOSCHANGING), NAMED(WM_WINDOWPOSCHANGED), NAMED(WM_NOTIFY),
    NAMED(WM_STYLECHANGING), NAMED(WM_STYLECHANGED), NAMED(WM_GETICON), NAMED(WM_NCCREATE),
    NAMED(WM_NCDESTROY), NAMED(WM_CANCELMODE), NAMED(WM_NCCALCSIZE), NAMED(WM_NCHITTEST), NAMED(WM_NCPAINT),
    NAMED(WM_NCACTIVATE), NAMED(WM_GETDLGCODE), NAMED(WM_NCMOUSEMOVE), NAMED(WM_KEYDOWN),
    NAMED(WM_KEYUP), NAMED(WM_CHAR), NAMED(WM_DEADCHAR), NAMED(WM_SYSKEYDOWN),
    NAMED(WM_SYSKEYUP), NAMED(WM_SYSCHAR), NAMED(WM_INITDIALOG), NAMED(WM_COMMAND),
    NAMED(WM_SYSCOMMAND), NAMED(WM_TIMER), NAMED(WM_CTLCOLOREDIT), NAMED(WM_CTLCOLORLISTBOX),
    NAMED(WM_CTLCOLORBTN), NAMED(WM_CTLCOLORDLG), NAMED(WM_CTLCOLORSTATIC),
    NAMED(WM_MOUSEMOVE), NAMED(WM_LBUTTONDOWN), NAMED(WM_LBUTTONUP), NAMED(WM_LBUTTONDBLCLK),
    NAMED(WM_RBUTTONDOWN), NAMED(WM_RBUTTONUP), NAMED(WM_PARENTNOTIFY),
    NAMED(WM_CAPTURECHANGED), NAMED(WM_IME_SETCONTEXT), NAMED(WM_IME_NOTIFY),
    NAMED(WM_MOUSELEAVE), NAMED(WM_PRINTCLIENT), NAMED(WM_NEXTDLGCTL), NAMED(DM_GETDEFID),
    NAMED(BM_CLICK), NAMED(BM_GETSTATE), NAMED(BM_SETSTATE), NAMED(BM_SETSTYLE),
    NAMED(BM_GETCHECK), NAMED(BM_SETCHECK),
};
#undef NAMED
// clang-format on

std::string Hex(uintptr_t n)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%#lx", static_cast<unsigned long>(n));
    return sz;
}

std::string NameOf(UINT message, unsigned flags)
{
    if (flags & kMark)
        return "mark " + std::to_string(message);
    // The first entry with the number wins, whatever the window's class: WM_USER has the value of
    // DM_GETDEFID and prints under that name.
    for (const MessageName& n : kNames)
        if (n.message == message)
            return n.pszName;
    return Hex(message);
}

std::string Describe(UINT message, unsigned flags, WPARAM wParam, LPARAM lParam, bool bSeen)
{
    std::string text = NameOf(message, flags);
    if (flags & kSent)
        text += " sent";
    if (flags & kPosted)
        text += " posted";
    if (flags & kParent)
        text += " to the parent";
    if (flags & kDefault)
        text += " inside";
    if (flags & kOptional)
        text += " (optional)";
    // A seen message shows both parameters; a table entry shows just those it pins, as the others
    // are not compared.
    if (bSeen || (flags & kWParam))
        text += " wParam=" + Hex(wParam);
    if (bSeen || (flags & kLParam))
        text += " lParam=" + Hex(static_cast<uintptr_t>(lParam));
    return text;
}

std::string Describe(const ExpectedMessage& e)
{
    return Describe(e.message, e.flags, e.wParam, e.lParam, false);
}

std::string Describe(const SeenMessage& s)
{
    return Describe(s.message, s.flags, s.wParam, s.lParam, true);
}

// The flags that must agree exactly. The remaining ones belong to tables alone, and comparing them
// would make a fitting entry differ.
constexpr unsigned kHow = kSent | kPosted | kParent | kDefault | kMark;

bool Fits(const ExpectedMessage& e, const SeenMessage& s)
{
    return e.message == s.message && (e.flags & kHow) == (s.flags & kHow) &&
           (!(e.flags & kWParam) || e.wParam == s.wParam) &&
           (!(e.flags & kLParam) || e.lParam == s.lParam);
}

}   // namespace

MessageSequence::MessageSequence(HWND hWnd)
    : m_hWnd(hWnd),
      m_hParent(GetParent(hWnd)),
      m_hSent(SetWindowsHookExA(WH_CALLWNDPROC, SentHook, nullptr, GetCurrentThreadId())),
      m_hReturned(
          SetWindowsHookExA(WH_CALLWNDPROCRET, ReturnedHook, nullptr, GetCurrentThreadId())),
      m_hPosted(SetWindowsHookExA(WH_GETMESSAGE, PostedHook, nullptr, GetCurrentThreadId()))
{
    EXPECT_EQ(g_pRecorder, nullptr) << "one message sequence at a time";
    EXPECT_TRUE(m_hSent && m_hReturned && m_hPosted) << "the hooks";
    g_pRecorder = this;
}

MessageSequence::~MessageSequence()
{
    g_pRecorder = nullptr;
    UnhookWindowsHookEx(m_hPosted);
    UnhookWindowsHookEx(m_hReturned);
    UnhookWindowsHookEx(m_hSent);
}

void MessageSequence::Mark(UINT nMark)
{
    // The flag keeps marks apart from messages, so a mark may use a number that is also a
    // message's.
    m_seen.push_back({nMark, kMark, 0, 0});
}

bool MessageSequence::Watches(HWND hWnd, unsigned* pRole) const
{
    // A window without a parent leaves m_hParent null, and a thread message has a null window;
    // without this test the two would match as the parent.
    if (!hWnd)
        return false;
    if (hWnd == m_hWnd) {
        *pRole = 0;
        return true;
    }
    if (hWnd == m_hParent) {
        *pRole = kParent;
        return true;
    }
    return false;
}

void MessageSequence::OnSent(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    unsigned role = 0;
    if (!Watches(hWnd, &role))
        return;
    // Window and parent have separate depths: what the window's handler sends to its parent gets
    // no kDefault unless the parent is itself inside a send.
    int& nInside = m_nInside[role ? 1 : 0];
    // The depth is read before it rises, so an outermost send goes unmarked and a send made by its
    // handler, at depth 1, gets kDefault.
    m_seen.push_back({message, kSent | role | (nInside > 0 ? kDefault : 0u), wParam, lParam});
    ++nInside;
}

void MessageSequence::OnReturned(HWND hWnd)
{
    unsigned role = 0;
    if (!Watches(hWnd, &role))
        return;
    int& nInside = m_nInside[role ? 1 : 0];
    // A send already under way when recording began returns without having been counted; a depth
    // of -1 would then leave the next nested send unmarked.
    nInside = std::max(nInside - 1, 0);
}

void MessageSequence::OnPosted(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    unsigned role = 0;
    if (Watches(hWnd, &role))
        m_seen.push_back({message, kPosted | role, wParam, lParam});
}

::testing::AssertionResult MessageSequence::Matches(const MessageTable& expected,
                                                    const std::vector<UINT>& also) const
{
    return MatchSequence(m_seen, expected, also);
}

::testing::AssertionResult MatchSequence(const std::vector<SeenMessage>& all,
                                         const MessageTable& expected,
                                         const std::vector<UINT>& also)
{
    // Only the messages that the table speaks of, and every mark.
    std::vector<SeenMessage> seen;
    for (const SeenMessage& s : all) {
        bool bNamed = (s.flags & kMark) != 0 ||
                      std::find(also.begin(), also.end(), s.message) != also.end();
        for (const ExpectedMessage& e : expected)
            bNamed = bNamed || (!(e.flags & kMark) && e.message == s.message);
        if (bNamed)
            seen.push_back(s);
    }

    size_t i = 0;   // in the table
    size_t j = 0;   // in what was seen
    while (i < expected.size() && j < seen.size()) {
        if (Fits(expected[i], seen[j])) {
            ++i;
            ++j;
        } else if (expected[i].flags & kOptional) {
            ++i;
        } else {
            break;
        }
    }
    while (i < expected.size() && (expected[i].flags & kOptional) && j == seen.size())
        ++i;
    if (i == expected.size() && j == seen.size())
        return ::testing::AssertionSuccess();

    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (i < expected.size() && j < seen.size()) {
        failure << "first difference: expected #" << i << " " << Describe(expected[i]) << ", seen #"
                << j << " " << Describe(seen[j]) << "\n";
    } else if (i < expected.size()) {
        failure << "missing from #" << i << ": " << Describe(expected[i]) << "\n";
    } else {
        failure << "more than the table from seen #" << j << ": " << Describe(seen[j]) << "\n";
    }
    failure << "expected:\n";
    for (size_t n = 0; n < expected.size(); ++n)
        failure << (n == i ? " > " : "   ") << n << " " << Describe(expected[n]) << "\n";
    failure << "seen (of those messages only):\n";
    for (size_t n = 0; n < seen.size(); ++n)
        failure << (n == j ? " > " : "   ") << n << " " << Describe(seen[n]) << "\n";
    return failure;
}
