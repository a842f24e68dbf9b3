// The family's edit on real edit controls: the digit filter and the spin
// steps as tables of cases, the companion, and the focus repaint.
#include <cstring>
#include <string>

#include "tests/controls/DialogFixture.h"

namespace {

// Drives the dialog's first edit, and one edit made by hand, with window messages, then checks the
// text, selection, colours and update region that result. The helpers wrap the messages so that
// the tests can state plain strings and pairs. The two table tests reuse one control for their
// whole table, so each round sets the range, decimals, text and selection again before it acts.
// The text has to go in before the selection, because setting an edit's text resets its selection.
class CxEditTest : public DialogFixture {
protected:
    std::string Text(CWnd& wnd)
    {
        char sz[1024] = {};
        wnd.GetWindowText(sz, sizeof sz);
        return sz;
    }
    void Select(CWnd& wnd, int nStart, int nEnd)
    {
        // Equal start and end select nothing and only place the caret.
        wnd.SendMessage(EM_SETSEL, static_cast<WPARAM>(nStart), nEnd);
    }
    std::pair<int, int> Selection(CWnd& wnd)
    {
        DWORD dwStart = 0, dwEnd = 0;
        // The positions come back through the two pointers, as the message's return value packs
        // them into 16 bits each.
        wnd.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                        reinterpret_cast<LPARAM>(&dwEnd));
        return {static_cast<int>(dwStart), static_cast<int>(dwEnd)};
    }
    // A typed character as the keyboard delivers it: a key-down, which
    // the pump translates into the character.
    void Type(CWnd& wnd, char ch)
    {
        // VkKeyScanA gives the virtual key in its low byte and the shift state in its high byte.
        // The mask drops the shift state, so only characters typed without Shift arrive as given.
        // The key is posted, not sent, because a sent message bypasses the pump and no WM_CHAR
        // would follow.
        wnd.PostMessage(WM_KEYDOWN, static_cast<WPARAM>(VkKeyScanA(ch) & 0xFF), 1);
        PumpPending();
    }
};

TEST_F(CxEditTest, AttachedEditIsOfTheFamily)
{
    EXPECT_TRUE(dlg.m_edFirst.IsKindOf(RUNTIME_CLASS(CEdit)));
    EXPECT_STREQ(dlg.m_edFirst.GetRuntimeClass()->m_lpszClassName, "CxEdit");
    EXPECT_EQ(dlg.m_edFirst.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dlg.m_edFirst.GetBkColor(), RGB(255, 255, 255));
    // A COLORREF is laid out as 0x00BBGGRR, so this is RGB(10, 100, 10), the green that the
    // painting test counts.
    EXPECT_EQ(dlg.m_edFirst.GetFocusTextColor(), 0x000A640Au);
    EXPECT_EQ(dlg.m_edFirst.GetFocusBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dlg.m_edDisabled.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dlg.m_edDisabled.GetBkColor(), 0x00E0E0E0u);
    EXPECT_EQ(dlg.m_edFirst.GetSpin(), nullptr);
}

struct FilterCase {
    const char* name;
    double dMax;
    int nDecimals;
    const char* pszText;
    int nSelStart, nSelEnd;
    char ch;
    const char* pszExpected;
};

TEST_F(CxEditTest, DigitFilterCountsCharacters)
{
    const FilterCase cases[] = {
        {"initial values filter nothing", 0, 0, "123456789", 9, 9, '0', "1234567890"},
        {"99.9 whole: budget of two", 99.9, 0, "9", 1, 1, '9', "99"},
        {"99.9 whole: third digit dropped", 99.9, 0, "99", 2, 2, '1', "99"},
        {"500: three characters", 500, 0, "99", 2, 2, '9', "999"},
        {"500: fourth dropped", 500, 0, "999", 3, 3, '1', "999"},
        {"a sign counts", 500, 0, "-99", 3, 3, '1', "-99"},
        {"the selection is not considered", 500, 0, "999", 0, 3, '1', "999"},
        {"non-digits pass: point", 500, 0, "999", 3, 3, '.', "999."},
        {"non-digits pass: letter", 500, 0, "999", 3, 3, 'x', "999x"},
        {"non-digits pass: backspace", 500, 0, "999", 3, 3, '\b', "99"},
        {"empty text takes a digit", 500, 0, "", 0, 0, '7', "7"},
        {"100.50: integer budget 3", 100.5, 2, "12", 2, 2, '3', "123"},
        {"100.50: 123 takes no more", 100.5, 2, "123", 3, 3, '4', "123"},
        {"fraction unlimited", 100.5, 2, "12.3", 4, 4, '4', "12.34"},
        {"fraction unlimited past the decimals", 100.5, 2, "12.345", 6, 6, '6', "12.3456"},
        {"before the point, integer part full", 100.5, 2, "123.4", 1, 1, '5', "123.4"},
        {"before the point, room left", 100.5, 2, "12.3", 0, 0, '5', "512.3"},
    };
    for (const FilterCase& c : cases) {
        CxEdit& edit = dlg.m_edFirst;
        edit.SetRange(0, c.dMax);
        edit.SetDecimals(c.nDecimals);
        edit.SetWindowText(c.pszText);
        Select(edit, c.nSelStart, c.nSelEnd);
        Type(edit, c.ch);
        EXPECT_EQ(Text(edit), c.pszExpected) << c.name;
    }
}

TEST_F(CxEditTest, FullIntegerPartTypedOverPutsTheKeyDownStateBack)
{
    CxEdit& edit = dlg.m_edFirst;
    edit.SetRange(0, 100.5);
    edit.SetDecimals(2);
    edit.SetWindowText("123");
    Select(edit, 1, 2);
    edit.SendMessage(WM_KEYDOWN, '5', 1);   // records the text and the selection
    // Text and selection now differ from those at the key-down, so finding "123" and (1, 2)
    // afterwards proves that they were restored and not merely left alone.
    edit.SetWindowText("777");
    Select(edit, 3, 3);
    // Sent directly, as the key-down was, so the pump adds no character of its own. "777" already
    // fills the three places of 100.5, so the digit is refused.
    edit.SendMessage(WM_CHAR, '5', 1);
    EXPECT_EQ(Text(edit), "123");
    EXPECT_EQ(Selection(edit), std::make_pair(1, 2));

    // Whole numbers drop the digit and put nothing back.
    edit.SetDecimals(0);
    edit.SetRange(0, 500);
    edit.SetWindowText("123");
    Select(edit, 1, 2);
    edit.SendMessage(WM_KEYDOWN, '5', 1);
    edit.SetWindowText("777");
    edit.SendMessage(WM_CHAR, '5', 1);
    EXPECT_EQ(Text(edit), "777");
}

struct StepCase {
    const char* name;
    double dMin, dMax, dStep;
    int nDecimals;
    const char* pszText;
    bool bUp;
    const char* pszExpected;
    // The flag expected after the step. It is set even where the number stays the same, as at a
    // limit; only a step of 0 leaves it clear.
    bool bChanged;
};

TEST_F(CxEditTest, SpinStepsStayWithinTheLimits)
{
    const StepCase cases[] = {
        {"initial limits: 0 stays 0", 0, 0, 1, 0, "0", true, "0", true},
        {"no number at the limit becomes 0", 0, 0, 1, 0, "abc", true, "0", true},
        {"up", 0, 10, 1, 0, "5", true, "6", true},
        {"up onto the limit", 0, 10, 1, 0, "9", true, "10", true},
        {"up at the limit", 0, 10, 1, 0, "10", true, "10", true},
        {"down onto the limit", 0, 10, 1, 0, "1", false, "0", true},
        {"down at the limit", 0, 10, 1, 0, "0", false, "0", true},
        {"whole steps are truncated", 0, 10, 2.5, 0, "3", true, "5", true},
        {"the limit test uses the full step", 0, 10, 2.5, 0, "8", true, "8", true},
        {"leading text is reformatted", 0, 10, 1, 0, " 007", true, "8", true},
        {"decimal up", 0, 100.5, 0.25, 2, "1", true, "1.25", true},
        {"decimal up onto the limit", 0, 100.5, 0.25, 2, "100.25", true, "100.50", true},
        {"decimal up past the limit", 0, 100.5, 0.25, 2, "100.5", true, "100.50", true},
        {"decimal down below the limit", 0, 100.5, 0.25, 2, "0.1", false, "0.10", true},
        {"negative range onto the limit", -5, 5, 1, 1, "-4", false, "-5.0", true},
        {"negative range below the limit", -5, 5, 1, 1, "-4.5", false, "-4.5", true},
        {"step 0 leaves everything", 0, 10, 0, 0, " 7", true, " 7", false},
        {"step 0 down too", 0, 10, 0, 2, "x", false, "x", false},
    };
    for (const StepCase& c : cases) {
        CxEdit& edit = dlg.m_edFirst;
        // Cleared in each round so that the flag of the case before cannot pass for this one's.
        edit.SetValueChanged(false);
        edit.SetRange(c.dMin, c.dMax);
        edit.SetStep(c.dStep);
        edit.SetDecimals(c.nDecimals);
        edit.SetWindowText(c.pszText);
        // The caret starts at the front, so finding it at the end below is the step's doing.
        Select(edit, 0, 0);
        if (c.bUp)
            edit.StepUp();
        else
            edit.StepDown();
        EXPECT_EQ(Text(edit), c.pszExpected) << c.name;
        EXPECT_EQ(edit.IsValueChanged(), c.bChanged) << c.name;
        if (c.bChanged) {
            int nLength = static_cast<int>(std::strlen(c.pszExpected));
            EXPECT_EQ(Selection(edit), std::make_pair(nLength, nLength)) << c.name;
        }
    }
}

// A companion that tells when it is deleted.
class Companion : public CWnd {
public:
    explicit Companion(bool* pDeleted) : m_pDeleted(pDeleted) {}
    // Written through the pointer, so the caller's flag must outlive the window.
    ~Companion() override { *m_pDeleted = true; }

private:
    bool* m_pDeleted;
};

LRESULT Notify(CWnd& target, HWND hFrom, int nCode)
{
    // The control id is 0 here and in wParam, which leaves the window handle as the only mark of
    // the sender.
    NMHDR header = {hFrom, 0, static_cast<UINT>(nCode)};
    return target.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}

TEST_F(CxEditTest, CompanionStepsMovesAndIsDeletedWithTheEdit)
{
    HWND hEdit = ::CreateWindowExA(0, "EDIT", "5", WS_CHILD | WS_VISIBLE | WS_BORDER, 200, 150, 50,
                                   20, dlg.m_hWnd, nullptr, nullptr, nullptr);
    bool bDeleted = false;
    auto* pEdit = new CxEdit;
    ASSERT_TRUE(pEdit->SubclassWindow(hEdit));
    pEdit->SetRange(0, 10);

    // Without a companion a notification goes to CWnd's handling.
    HWND hStranger = ::GetDlgItem(dlg.m_hWnd, IDC_BUTTON_PLAIN);
    Notify(*pEdit, hStranger, 1);
    EXPECT_EQ(Text(*pEdit), "5");

    auto* pSpin = new Companion(&bDeleted);
    ASSERT_TRUE(
        pSpin->CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, dlg.m_hWnd, nullptr));
    pEdit->SetSpin(pSpin);
    pEdit->MoveWindow(210, 160, 60, 22);
    CRect rcEdit, rcSpin;
    pEdit->GetWindowRect(&rcEdit);
    dlg.ScreenToClient(&rcEdit);
    pSpin->GetWindowRect(&rcSpin);
    dlg.ScreenToClient(&rcSpin);
    // 14 pixels wide at 96 DPI, scaled by the screen's (worked out by hand;
    // the suite runs this test at 144 DPI too); one pixel over the edit's
    // border at every DPI.
    const struct {
        int nDpi;
        int nWidth;
    } widths[] = {{96, 14}, {120, 18}, {144, 21}, {192, 28}};
    HDC hScreen = ::GetDC(nullptr);
    const int nScreenDpi = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    int nSpinWidth = 0;
    for (const auto& w : widths) {
        if (w.nDpi == nScreenDpi)
            nSpinWidth = w.nWidth;
    }
    ASSERT_NE(nSpinWidth, 0) << "no width for a screen at " << nScreenDpi << " DPI";
    EXPECT_EQ(rcSpin,
              CRect(rcEdit.right, rcEdit.top - 1, rcEdit.right + nSpinWidth, rcEdit.bottom));

    struct {
        int nCode;
        const char* pszExpected;
    } steps[] = {{1, "6"}, {7, "7"}, {0, "6"}, {-3, "5"}};
    for (const auto& s : steps) {
        Notify(*pEdit, pSpin->m_hWnd, s.nCode);
        EXPECT_EQ(Text(*pEdit), s.pszExpected) << s.nCode;
    }
    Notify(*pEdit, hStranger, 1);   // not from the companion
    EXPECT_EQ(Text(*pEdit), "5");

    delete pEdit;
    EXPECT_TRUE(bDeleted);
    EXPECT_FALSE(::IsWindow(hEdit));
}

TEST_F(CxEditTest, FocusChangesRepaintTheWholeEdit)
{
    CxEdit& edit = dlg.m_edFirst;
    CRect rcClient;
    edit.GetClientRect(&rcClient);
    // The focus starts elsewhere, so that the first round is a real gain.
    dlg.m_btnOther.SetFocus();
    PumpPending();
    for (bool bGain : {true, false}) {
        ::ValidateRect(edit.m_hWnd, nullptr);
        if (bGain)
            edit.SetFocus();
        else
            dlg.m_btnOther.SetFocus();
        RECT rcUpdate = {};
        // Read before pumping, since the paint would empty the update region.
        EXPECT_TRUE(::GetUpdateRect(edit.m_hWnd, &rcUpdate, FALSE)) << bGain;
        EXPECT_EQ(CRect(rcUpdate), rcClient) << bGain;
        PumpPending();
    }
}

// The colours of the edit's text as painted: how many pixels of each.
std::pair<int, int> PaintedText(CWnd& edit, COLORREF crA, COLORREF crB)
{
    CRect rc;
    edit.GetClientRect(&rc);
    // The canvas starts in a colour that is neither of those counted, so pixels the edit leaves
    // unpainted add nothing.
    Canvas canvas(rc.Width(), rc.Height(), RGB(1, 1, 1));
    edit.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC()),
                     PRF_CLIENT | PRF_ERASEBKGND);
    int nA = 0, nB = 0;
    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x) {
            nA += canvas.Pixel(x, y) == crA;
            nB += canvas.Pixel(x, y) == crB;
        }
    return {nA, nB};
}

TEST_F(CxEditTest, FocusedTextIsGreenOnWhiteAndBlackOtherwise)
{
    const COLORREF kGreen = RGB(10, 100, 10);
    const COLORREF kBlack = RGB(0, 0, 0);
    CxEdit& edit = dlg.m_edFirst;
    // Crisp glyphs: their pixels take the text colour exactly.
    LOGFONTA lf = {};
    // A negative height asks for the character height, without the internal leading.
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpyA(lf.lfFaceName, "Tahoma");
    CFont font;
    font.CreateFontIndirect(&lf);
    edit.SetFont(&font);
    edit.SetWindowText("WWWW");
    edit.SetFocus();
    // An empty selection at the end, because highlighted text would be painted in other colours.
    Select(edit, 4, 4);
    std::pair<int, int> focused = PaintedText(edit, kGreen, kBlack);
    EXPECT_GT(focused.first, 0);
    EXPECT_EQ(focused.second, 0);
    dlg.m_btnOther.SetFocus();
    std::pair<int, int> unfocused = PaintedText(edit, kGreen, kBlack);
    EXPECT_EQ(unfocused.first, 0);
    EXPECT_GT(unfocused.second, 0);
    // Takes the font away from the edit before the local CFont deletes it; the edit lives on until
    // the dialog is destroyed.
    edit.SetFont(nullptr);
}

}   // namespace
