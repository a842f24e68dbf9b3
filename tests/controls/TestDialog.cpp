/*
 * Runs a modeless dialog whose controls are bound to members and whose button clicks are tallied
 * by control id. Open creates the window; WindowProc notes any WM_SETFONT, and OnInitDialog
 * records whether one had come by then. Open places and activates the window only after creation
 * succeeds.
 */
#include "tests/controls/TestDialog.h"

BEGIN_MESSAGE_MAP(TestDialog, CxDialog)
    ON_BN_CLICKED(IDC_BUTTON_START, &TestDialog::OnStart)
    ON_BN_CLICKED(IDC_BUTTON_OTHER, &TestDialog::OnOther)
    ON_BN_CLICKED(IDC_BUTTON_PLAIN, &TestDialog::OnPlain)
    ON_BN_CLICKED(IDC_BUTTON_MFC, &TestDialog::OnMfc)
END_MESSAGE_MAP()

void TestDialog::DoDataExchange(CDataExchange* pDX)
{
    CxDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATIC_HEADING, m_stHeading);
    DDX_Control(pDX, IDC_STATIC_LABEL, m_stLabel);
    DDX_Control(pDX, IDC_EDIT_FIRST, m_edFirst);
    DDX_Control(pDX, IDC_EDIT_SECOND, m_edSecond);
    DDX_Control(pDX, IDC_EDIT_READONLY, m_edReadOnly);
    DDX_Control(pDX, IDC_EDIT_DISABLED, m_edDisabled);
    DDX_Control(pDX, IDC_BUTTON_START, m_btnStart);
    DDX_Control(pDX, IDC_BUTTON_OTHER, m_btnOther);
    DDX_Control(pDX, IDC_BUTTON_MFC, m_btnMfc);
    DDX_Control(pDX, IDC_LIST_NOTES, m_lstNotes);
}

BOOL TestDialog::OnInitDialog()
{
    ++nInitDialogs;
    // Copied before the base call, so a WM_SETFONT that arrives later sets m_bSawFont but leaves
    // this answer unchanged.
    bFontBeforeInit = m_bSawFont;
    return CxDialog::OnInitDialog();
}

LRESULT TestDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETFONT)
        m_bSawFont = true;
    return CxDialog::WindowProc(message, wParam, lParam);
}

bool TestDialog::Open()
{
    if (!Create(IDD_TEST_DIALOG, nullptr))
        return false;
    // The button members have windows only once data exchange has bound them, so the moves must
    // follow Create.
    m_btnStart.MoveWindow(10, 70, kButtonWidth, kButtonHeight);
    m_btnOther.MoveWindow(10, 100, kButtonWidth, kButtonHeight);
    ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    ::SetActiveWindow(m_hWnd);
    return true;
}
