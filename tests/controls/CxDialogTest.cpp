// The family's dialog base on a real modeless dialog made from the test
// executable's resources: creation, the keyboard table driven with real
// messages through the application's pump, and the colour rule.
#include <cstring>
#include <vector>

#include "tests/controls/DialogFixture.h"
#include "tests/controls/TestApp.h"
#include "tests/support/MessageSequence.h"

namespace {

using CxDialogTest = DialogFixture;

// What a key posted to a control brings it and its dialog: looked at
// beside the table's own, so that a command, a character or a default
// button's question the table leaves out fails it.
const std::vector<UINT> kKeyboardMessages = {WM_KEYDOWN,    WM_CHAR,     WM_COMMAND,
                                             WM_GETDLGCODE, DM_GETDEFID, WM_NEXTDLGCTL};

// Goes by the window class rather than by a C++ object, so it also recognises an edit that has no
// object attached. A longer class name is cut to 15 characters, which cannot turn it into "Edit".
bool IsEdit(HWND hWnd)
{
    char szClass[16] = {};
    GetClassNameA(hWnd, szClass, sizeof szClass);
    return lstrcmpiA(szClass, "Edit") == 0;
}

// A key that moves the focus from one control to another: the dialog is
// asked for the next control, and the only commands it receives are the
// edits' notices of losing and of gaining the focus: none ends it or clicks.
MessageTable FocusMove(WPARAM vk, bool bBackwards, HWND hFrom, HWND hTo)
{
    // Rows stand in the order of arrival: the key from the queue, the request to the dialog, then
    // the focus notices. In WM_NEXTDLGCTL a zero lParam makes wParam a direction, 1 for the
    // previous control and 0 for the next.
    MessageTable table = {
        {WM_KEYDOWN, kPosted | kWParam, vk, 0},
        {WM_NEXTDLGCTL, kSent | kParent | kWParam | kLParam, bBackwards ? 1u : 0u, 0},
    };
    const unsigned kNotification = kSent | kParent | kDefault | kWParam | kLParam;
    // The loss is reported before the gain, so this row must precede the next one. Controls other
    // than edits add no row: a move from the list to the first edit expects just EN_SETFOCUS.
    if (IsEdit(hFrom)) {
        table.push_back({WM_COMMAND, kNotification, MAKEWPARAM(GetDlgCtrlID(hFrom), EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(hFrom)});
    }
    if (IsEdit(hTo)) {
        table.push_back({WM_COMMAND, kNotification, MAKEWPARAM(GetDlgCtrlID(hTo), EN_SETFOCUS),
                         reinterpret_cast<LPARAM>(hTo)});
    }
    // The system may ask the control that lost the focus for its dialog code.
    table.push_back({WM_GETDLGCODE, kSent | kOptional, 0, 0});
    return table;
}

// The byte offset in the virtual table of a virtual member function.
template <typename T>
int SlotOf(T pmf)
{
    // Relies on the Itanium C++ ABI layout, where a member function pointer is two words: the
    // function word and an adjustment of this. Another layout stops the build here.
    static_assert(sizeof pmf == 2 * sizeof(void*), "member function pointer");
    uintptr_t raw = 0;
    std::memcpy(&raw, &pmf, sizeof raw);
    // For a virtual function the first word holds the table offset plus 1, whereas a plain
    // function's address is even. A word of 9 therefore means byte offset 8, the third entry when
    // entries take 4 bytes.
    EXPECT_EQ(raw & 1, 1u) << "not virtual";
    return static_cast<int>(raw - 1);
}

// Pins the order of the virtual table, which code compiled against the class depends on. The three
// hooks must directly follow PreInitDialog in this order, 4 bytes apart as in a 32-bit build. A
// virtual function added before them, or a change in their order, fails the test.
TEST(CxDialogClass, OwnHooksFollowTheLastVirtualOfCDialog)
{
    const int nLast = SlotOf(&CDialog::PreInitDialog);
    EXPECT_GT(nLast, SlotOf(&CDialog::OnCancel));
    EXPECT_GT(nLast, SlotOf(&CDialog::OnOK));
    EXPECT_GT(nLast, SlotOf(&CDialog::OnInitDialog));
    EXPECT_GT(SlotOf(&CDialog::OnInitDialog), SlotOf(&CWnd::PreTranslateMessage));
    EXPECT_GT(SlotOf(&CWnd::PreTranslateMessage), SlotOf(&CWnd::ContinueModal));
    EXPECT_EQ(SlotOf(&CxDialog::OnAfterShow), nLast + 4);
    EXPECT_EQ(SlotOf(&CxDialog::OnBeforeHide), nLast + 8);
    EXPECT_EQ(SlotOf(&CxDialog::OnExtraQuery), nLast + 12);
}

// Constructing the object creates neither a window nor a GDI brush; both handles stay null until
// the dialog is really made.
TEST(CxDialogClass, ConstructionLeavesTheBrushEmpty)
{
    CxDialog dialog(IDD_TEST_DIALOG, nullptr);
    EXPECT_EQ(dialog.m_brBackground.m_hObject, nullptr);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_STREQ(dialog.GetRuntimeClass()->m_lpszClassName, "CxDialog");
    EXPECT_EQ(dialog.GetRuntimeClass()->GetBaseClass(), RUNTIME_CLASS(CDialog));
    EXPECT_FALSE(dialog.OnExtraQuery(1, 2));
}

TEST(CxDialogClass, ContinueModalRunsTheApplicationsIdleHandler)
{
    CxDialog dialog(IDD_TEST_DIALOG, nullptr);
    // The application object is shared by all tests, so counts from earlier ones have to go first.
    theApp.idleCounts.clear();
    EXPECT_FALSE(dialog.ContinueModal());
    // One call must reach the idle handler exactly once, with the count 100.
    EXPECT_EQ(theApp.idleCounts, std::vector<LONG>{100});
    // Sets by hand the flag that MFC's modal loop sets, so the answer can be tested without
    // running a loop. The idle handler must run for this answer too, hence two counts at the end.
    dialog.m_nFlags |= CWnd::WF_CONTINUEMODAL;
    EXPECT_TRUE(dialog.ContinueModal());
    EXPECT_EQ(theApp.idleCounts.size(), 2u);
}

TEST_F(CxDialogTest, TheObjectSeesEveryMessageFromTheFirst)
{
    EXPECT_EQ(dlg.nInitDialogs, 1);
    // A dialog gets its font before WM_INITDIALOG, so having seen it proves that the object was
    // attached during creation and not afterwards.
    EXPECT_TRUE(dlg.bFontBeforeInit);
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
    EXPECT_EQ(dlg.m_edFirst.m_hWnd, ::GetDlgItem(dlg.m_hWnd, IDC_EDIT_FIRST));
    EXPECT_EQ(dlg.m_lstNotes.m_hWnd, ::GetDlgItem(dlg.m_hWnd, IDC_LIST_NOTES));
    // A COLORREF stores blue, green and red from the high byte down, so this is RGB(240, 243,
    // 245), the same colour as kBackground below.
    EXPECT_EQ(dlg.m_crBackground, 0x00F5F3F0u);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(::GetActiveWindow(), dlg.m_hWnd);
}

TEST_F(CxDialogTest, EscapeIsSwallowedAndTheDialogStays)
{
    // Taken from the queue and never translated: no character, no command.
    const MessageTable swallowed = {{WM_KEYDOWN, kPosted | kWParam, VK_ESCAPE, 0}};
    // Escape must behave alike on an edit and on a button, although Enter treats the two
    // differently. The casts give the list one element type.
    for (CWnd* pFocus : {static_cast<CWnd*>(&dlg.m_edFirst), static_cast<CWnd*>(&dlg.m_btnStart)}) {
        pFocus->SetFocus();
        // Recording starts after the focus change, so the notices of that change do not get into
        // the sequence.
        MessageSequence seq(pFocus->m_hWnd);
        Key(WM_KEYDOWN, VK_ESCAPE);
        EXPECT_TRUE(seq.Matches(swallowed, kKeyboardMessages)) << pFocus->GetDlgCtrlID();
        // A standard dialog would turn Escape into IDCANCEL and close.
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(::GetFocus(), pFocus->m_hWnd);
    }
    EXPECT_EQ(dlg.clicks[IDC_BUTTON_START], 0);
}

// The click must be a posted WM_COMMAND, not a sent one, so the dialog handles it only once the
// key message is done with. The table checks this through kPosted, and the count of 1 shows that
// no second click comes from the default button mechanism.
TEST_F(CxDialogTest, EnterOnAFamilyButtonPostsOneClickAfterTheKeyDown)
{
    struct {
        const char* name;
        int nId;
    } buttons[] = {{"family button", IDC_BUTTON_START}, {"plain CButton object", IDC_BUTTON_MFC}};
    for (const auto& b : buttons) {
        HWND hButton = ::GetDlgItem(dlg.m_hWnd, b.nId);
        ::SetFocus(hButton);
        // Stops here if the focus did not arrive, since the key would then be judged for a
        // different control.
        ASSERT_EQ(::GetFocus(), hButton) << b.name;
        MessageSequence seq(hButton);
        Key(WM_KEYDOWN, VK_RETURN);
        EXPECT_EQ(dlg.clicks[b.nId], 1) << b.name;
        const MessageTable click = {
            {WM_KEYDOWN, kPosted | kWParam, VK_RETURN, 0},
            {WM_COMMAND, kPosted | kParent | kWParam | kLParam, MAKEWPARAM(b.nId, BN_CLICKED),
             reinterpret_cast<LPARAM>(hButton)},
        };
        EXPECT_TRUE(seq.Matches(click, kKeyboardMessages)) << b.name;
        EXPECT_EQ(::GetFocus(), hButton) << b.name;
    }
}

// Enter acts like Tab unless the focus is on a button with a C++ object attached. A button known
// just by its window handle is passed over like an edit, and from the list the focus wraps round
// to the first edit.
TEST_F(CxDialogTest, EnterElsewhereMovesToTheNextControl)
{
    struct {
        const char* name;
        int nFrom;
        int nTo;
    } cases[] = {
        {"edit", IDC_EDIT_FIRST, IDC_EDIT_SECOND},
        {"read-only edit", IDC_EDIT_READONLY, IDC_EDIT_PLAIN},   // the disabled one is skipped
        {"button without an object", IDC_BUTTON_PLAIN, IDC_BUTTON_MFC},
        {"list", IDC_LIST_NOTES, IDC_EDIT_FIRST},
    };
    for (const auto& c : cases) {
        HWND hFrom = ::GetDlgItem(dlg.m_hWnd, c.nFrom);
        HWND hTo = ::GetDlgItem(dlg.m_hWnd, c.nTo);
        ::SetFocus(hFrom);
        // Created after the focus is set, so the first notice recorded is the one caused by the
        // key.
        MessageSequence seq(hFrom);
        Key(WM_KEYDOWN, VK_RETURN);
        EXPECT_EQ(::GetFocus(), hTo) << c.name;
        EXPECT_TRUE(seq.Matches(FocusMove(VK_RETURN, false, hFrom, hTo), kKeyboardMessages))
            << c.name;
        EXPECT_TRUE(dlg.IsWindowVisible()) << c.name;
    }
    // The button without an object lost the focus but must not have been clicked on the way.
    EXPECT_EQ(dlg.clicks[IDC_BUTTON_PLAIN], 0);
}

TEST_F(CxDialogTest, IdOkOnlyMovesTheFocus)
{
    dlg.m_edFirst.SetFocus();
    // Sends the command directly, without a key, because IDOK can reach a dialog by other ways
    // than the keyboard table. It must move the focus and not end the dialog.
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(::GetFocus(), dlg.m_edSecond.m_hWnd);
    EXPECT_TRUE(dlg.IsWindowVisible());
}

void SetShift(bool bDown)
{
    BYTE keys[256] = {};
    // Reads the current state first so that writing the table back changes no key but Shift.
    GetKeyboardState(keys);
    // The high bit marks a key as down. A posted key message does not update this table, so the
    // test has to set Shift itself.
    keys[VK_SHIFT] = bDown ? 0x80 : 0;
    SetKeyboardState(keys);
}

TEST_F(CxDialogTest, TabAndShiftTabMoveThroughTheControls)
{
    struct {
        const char* name;
        bool bShift;
        int nFrom;
        int nTo;
    } cases[] = {
        {"tab", false, IDC_EDIT_FIRST, IDC_EDIT_SECOND},
        {"tab past the edits", false, IDC_EDIT_PLAIN, IDC_BUTTON_START},
        {"shift+tab", true, IDC_EDIT_SECOND, IDC_EDIT_FIRST},
        {"shift+tab from the first", true, IDC_EDIT_FIRST, IDC_LIST_NOTES},
    };
    for (const auto& c : cases) {
        HWND hFrom = ::GetDlgItem(dlg.m_hWnd, c.nFrom);
        HWND hTo = ::GetDlgItem(dlg.m_hWnd, c.nTo);
        ::SetFocus(hFrom);
        MessageSequence seq(hFrom);
        SetShift(c.bShift);
        Key(WM_KEYDOWN, VK_TAB);
        // Released before any check, so that a failing row cannot leave Shift down for the rows
        // after it.
        SetShift(false);
        // Both directions skip controls that cannot take the focus, and Shift+Tab from the first
        // edit wraps to the list at the end.
        EXPECT_EQ(::GetFocus(), hTo) << c.name;
        EXPECT_TRUE(seq.Matches(FocusMove(VK_TAB, c.bShift, hFrom, hTo), kKeyboardMessages))
            << c.name;
    }
}

TEST_F(CxDialogTest, CharactersAndKeyUpsReachTheFocusedControl)
{
    dlg.m_edFirst.SetFocus();
    dlg.m_edFirst.SetWindowText("");
    Key(WM_CHAR, 'a');
    // A key going up must add no character: the text at the end is "ab", made from the two
    // character messages alone.
    Key(WM_KEYUP, 'A');
    Key(WM_CHAR, VK_RETURN);   // a single-line edit ignores it, but it gets it
    Key(WM_CHAR, 'b');
    char szText[16] = {};
    dlg.m_edFirst.GetWindowText(szText, sizeof szText);
    EXPECT_STREQ(szText, "ab");
}

// Asks PreTranslateMessage directly, without the queue. Only the key-down messages of Escape,
// Enter and Tab are consumed; the same keys as WM_KEYUP or WM_CHAR must pass, or the focused
// control would miss them.
TEST_F(CxDialogTest, KeyboardTableDecidesWhatIsConsumed)
{
    dlg.m_edFirst.SetFocus();
    struct {
        UINT message;
        WPARAM wParam;
        BOOL bConsumed;
    } cases[] = {
        {WM_KEYDOWN, VK_ESCAPE, TRUE}, {WM_KEYDOWN, VK_RETURN, TRUE}, {WM_KEYDOWN, VK_TAB, TRUE},
        {WM_KEYDOWN, 'A', FALSE},      {WM_KEYDOWN, VK_LEFT, FALSE},  {WM_KEYDOWN, VK_DOWN, FALSE},
        {WM_KEYUP, VK_ESCAPE, FALSE},  {WM_KEYUP, VK_RETURN, FALSE},  {WM_CHAR, VK_ESCAPE, FALSE},
        {WM_CHAR, VK_RETURN, FALSE},   {WM_DEADCHAR, 'a', FALSE},     {WM_SYSKEYDOWN, 'F', FALSE},
        {WM_SYSKEYUP, 'F', FALSE},     {WM_SYSCHAR, 'f', FALSE},      {WM_SYSDEADCHAR, 'f', FALSE},
        {0x0108, VK_ESCAPE, FALSE},    {0x0109, VK_ESCAPE, FALSE},    {WM_MOUSEMOVE, 0, FALSE},
    };
    for (const auto& c : cases) {
        MSG msg = {dlg.m_edFirst.m_hWnd, c.message, c.wParam, 1, 0, {0, 0}};
        EXPECT_EQ(dlg.PreTranslateMessage(&msg), c.bConsumed)
            << std::hex << c.message << " " << c.wParam;
        // Enter and Tab move the focus as a side effect, so each row has to start from the first
        // edit again.
        dlg.m_edFirst.SetFocus();
    }
    // Empties the queue of whatever the consumed keys posted while the dialog still exists.
    PumpPending();
}

// The state of a DC after a colour message, and the brush's colour.
struct ColourAnswer {
    COLORREF crText;
    COLORREF crBk;
    int nBkMode;
    // Kept beside the colour because some checks need the very same brush, not just one that looks
    // alike.
    HBRUSH hBrush;
    // Stays CLR_INVALID when the answer is no brush that GetObject can read.
    COLORREF crBrush;
};

ColourAnswer Ask(HWND hWnd, UINT message, HWND hControl, bool bDefault = false)
{
    Canvas canvas(4, 4);
    // Starts from odd colours, so a value the handler left alone can be told from one it set.
    SetTextColor(canvas.DC(), RGB(1, 2, 3));
    SetBkColor(canvas.DC(), RGB(4, 5, 6));
    SetBkMode(canvas.DC(), OPAQUE);
    WPARAM wDC = reinterpret_cast<WPARAM>(canvas.DC());
    LPARAM lControl = reinterpret_cast<LPARAM>(hControl);
    // With bDefault the system's own procedure answers instead of the dialog, which gives the
    // baseline for "as the base left it".
    LRESULT r = bDefault ? DefWindowProcA(hWnd, message, wDC, lControl)
                         : SendMessageA(hWnd, message, wDC, lControl);
    // The state is copied out here because the canvas and its DC are gone once the function
    // returns.
    ColourAnswer a = {GetTextColor(canvas.DC()), GetBkColor(canvas.DC()), GetBkMode(canvas.DC()),
                      reinterpret_cast<HBRUSH>(r), CLR_INVALID};
    LOGBRUSH lb = {};
    if (a.hBrush && GetObjectA(a.hBrush, sizeof lb, &lb))
        a.crBrush = lb.lbColor;
    return a;
}

const COLORREF kBackground = RGB(240, 243, 245);
// Its high byte is set, so it equals no RGB value, and it also differs from the CLR_INVALID that
// Ask reports for a missing brush.
const COLORREF kUnchanged = CLR_INVALID - 1;   // "as the base left it"

// The rule has to look at the control and not just at the message: read-only and disabled edits
// ask with WM_CTLCOLORSTATIC, yet get edit colours and not the label's transparent background. A
// control without a C++ object keeps the base's answer.
TEST_F(CxDialogTest, ColourRuleByControlClass)
{
    dlg.m_stLabel.m_crHoverText = RGB(9, 8, 7);
    // Set by hand, so no mouse movement is needed to get the hover colour.
    dlg.m_stLabel.m_bHover = TRUE;
    HWND hPlainEdit = ::GetDlgItem(dlg.m_hWnd, IDC_EDIT_PLAIN);
    // Exactly one edit has the focus, so the first and second edit show both sides of the focus
    // rule.
    dlg.m_edSecond.SetFocus();
    struct {
        const char* name;
        UINT message;
        HWND hControl;
        COLORREF crText;
        COLORREF crBk;
        int nBkMode;   // 0: as the base left it
        COLORREF crBrush;
    } cases[] = {
        {"dialog background", WM_CTLCOLORDLG, dlg.m_hWnd, kUnchanged, kUnchanged, 0, kBackground},
        {"static", WM_CTLCOLORSTATIC, dlg.m_stHeading.m_hWnd, RGB(0, 0, 0), kUnchanged, TRANSPARENT,
         kBackground},
        {"hovered static", WM_CTLCOLORSTATIC, dlg.m_stLabel.m_hWnd, RGB(9, 8, 7), kUnchanged,
         TRANSPARENT, kBackground},
        {"static asking as a button", WM_CTLCOLORBTN, dlg.m_stHeading.m_hWnd, RGB(0, 0, 0),
         kUnchanged, TRANSPARENT, kBackground},
        {"unfocused edit", WM_CTLCOLOREDIT, dlg.m_edFirst.m_hWnd, RGB(0, 0, 0), RGB(255, 255, 255),
         0, RGB(255, 255, 255)},
        {"focused edit", WM_CTLCOLOREDIT, dlg.m_edSecond.m_hWnd, RGB(10, 100, 10),
         RGB(255, 255, 255), 0, RGB(255, 255, 255)},
        {"read-only edit", WM_CTLCOLORSTATIC, dlg.m_edReadOnly.m_hWnd, RGB(0, 0, 0),
         RGB(255, 255, 255), 0, RGB(255, 255, 255)},
        {"disabled edit", WM_CTLCOLORSTATIC, dlg.m_edDisabled.m_hWnd, RGB(0, 0, 0),
         RGB(224, 224, 224), 0, RGB(224, 224, 224)},
        {"edit asking as a message box", WM_CTLCOLORMSGBOX, dlg.m_edDisabled.m_hWnd, RGB(0, 0, 0),
         RGB(224, 224, 224), 0, RGB(224, 224, 224)},
        {"plain edit", WM_CTLCOLOREDIT, hPlainEdit, kUnchanged, kUnchanged, 0, kUnchanged},
        {"family button", WM_CTLCOLORBTN, dlg.m_btnStart.m_hWnd, kUnchanged, kUnchanged, 0,
         kUnchanged},
        {"list control", WM_CTLCOLORLISTBOX, dlg.m_lstNotes.m_hWnd, kUnchanged, kUnchanged, 0,
         kUnchanged},
        {"scroll bar", WM_CTLCOLORSCROLLBAR, hPlainEdit, kUnchanged, kUnchanged, 0, kUnchanged},
    };
    for (const auto& c : cases) {
        // The baseline is taken for the same message and control, since the system's default
        // colours differ from message to message.
        ColourAnswer base = Ask(dlg.m_hWnd, c.message, c.hControl, true);
        ColourAnswer got = Ask(dlg.m_hWnd, c.message, c.hControl);
        EXPECT_EQ(got.crText, c.crText == kUnchanged ? base.crText : c.crText) << c.name;
        EXPECT_EQ(got.crBk, c.crBk == kUnchanged ? base.crBk : c.crBk) << c.name;
        // 0 can stand for "unchanged" because the real modes are 1 for TRANSPARENT and 2 for
        // OPAQUE.
        EXPECT_EQ(got.nBkMode, c.nBkMode ? c.nBkMode : base.nBkMode) << c.name;
        if (c.crBrush == kUnchanged) {
            // An untouched answer must be the very brush the base returned; where the dialog
            // chooses, the colour is what counts.
            EXPECT_EQ(got.hBrush, base.hBrush) << c.name;
        } else {
            EXPECT_EQ(got.crBrush, c.crBrush) << c.name;
        }
    }
    // The background answer must be the dialog's own member brush. A new brush for each message
    // would leak, as nobody deletes the one returned.
    EXPECT_EQ(Ask(dlg.m_hWnd, WM_CTLCOLORDLG, dlg.m_hWnd).hBrush,
              static_cast<HBRUSH>(dlg.m_brBackground.m_hObject));
}

TEST_F(CxDialogTest, BackgroundAndStaticsArePaintedLight)
{
    // Near-black to begin with, so a pixel that was never painted cannot pass for the light
    // background.
    Canvas background(20, 20, RGB(1, 1, 1));
    dlg.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(background.DC()));
    EXPECT_EQ(background.Pixel(10, 10), kBackground);

    CRect rc;
    dlg.m_stHeading.GetClientRect(&rc);
    Canvas heading(rc.Width(), rc.Height(), RGB(1, 1, 1));
    // WM_PRINTCLIENT makes the control draw into the given DC, so the result does not depend on
    // what is visible on the screen.
    dlg.m_stHeading.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(heading.DC()),
                                PRF_CLIENT | PRF_ERASEBKGND);
    // The bottom right pixel is the one least likely to be covered by the heading's text.
    EXPECT_EQ(heading.Pixel(rc.Width() - 1, rc.Height() - 1), kBackground);

    dlg.m_edDisabled.GetClientRect(&rc);
    Canvas disabled(rc.Width(), rc.Height(), RGB(1, 1, 1));
    dlg.m_edDisabled.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(disabled.DC()),
                                 PRF_CLIENT | PRF_ERASEBKGND);
    // Sampled just inside the right edge at half height, where the grey of a disabled edit must
    // show instead of the dialog's background.
    EXPECT_EQ(disabled.Pixel(rc.Width() - 2, rc.Height() / 2), RGB(224, 224, 224));
}

}   // namespace
