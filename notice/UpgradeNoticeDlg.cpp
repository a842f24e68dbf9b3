#include "notice/UpgradeNoticeDlg.h"

#include <cstring>

#include "afx/NoThrow.h"
#include "contract/NoticeIds.h"
#include "contract/VersionState.h"
#include "controls/WindowDpi.h"
#include "frame/HostServices.h"
#include "notice/NotesList.h"
#include "notice/NoticeText.h"
#include "notice/UpgradeToolLaunch.h"
#include "query/LoginCompletion.h"
#include "query/RecordTexts.h"
#include "query/VersionQuery.h"

namespace {

using Event = NoticeCallGuard::Event;
using Decision = NoticeCallGuard::Decision;

// The fixed pixel figures are at 96 DPI: the notice scales them by its DPI.
constexpr const char* kNotesColumnHeading = "新版升级说明";
constexpr int kNotesColumnWidth = 800;
constexpr DWORD kNotesListStyles = LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP;   // 0x30

constexpr LONG kHeadingHeight = 19;
constexpr LONG kHeadingWeight = 2000;   // given to the font creation as it is

constexpr const char* kNormalOrderItem = "_NormalOrder";

// Posted by a showing whose query deferred a hide or a close, to carry it
// out: a show that did not come through the host's "_ShowWindow" has no
// hook after it.
constexpr UINT kDoHeldMessage = WM_APP + 0x0EE1;

}   // namespace

BEGIN_MESSAGE_MAP(CUpgradeNoticeDlg, CxDialog)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_START_UPGRADE, &CUpgradeNoticeDlg::OnStartUpgrade)
    ON_BN_CLICKED(IDC_NORMAL_ORDER, &CUpgradeNoticeDlg::OnNormalOrder)
    ON_WM_SHOWWINDOW()
    ON_WM_CLOSE()
    AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, p->OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(l)))
    AFX_MSG_ENTRY(kDoHeldMessage, p->OnDoHeld())
    AFX_MSG_ENTRY(WM_DPICHANGED, p->OnDpiChanged(HIWORD(w), reinterpret_cast<const RECT*>(l)))
END_MESSAGE_MAP()

CUpgradeNoticeDlg::CUpgradeNoticeDlg(UpdateRecord& record, CWnd* pParent) noexcept
    : CxDialog(IDD_UPGRADE_NOTICE, pParent), m_record(record)
{
}

CUpgradeNoticeDlg::~CUpgradeNoticeDlg() = default;

void CUpgradeNoticeDlg::DoDataExchange(CDataExchange* pDX)
{
    CxDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HEADING, m_stHeading);
    DDX_Control(pDX, IDC_NORMAL_ORDER, m_btnNormalOrder);
    DDX_Control(pDX, IDC_START_UPGRADE, m_btnStartUpgrade);
    DDX_Control(pDX, IDC_NEW_VERSION_LABEL, m_stLabel1072);
    DDX_Control(pDX, IDC_RUNNING_VERSION_LABEL, m_stLabel1070);
    DDX_Control(pDX, IDC_NOTES_LIST, m_lstNotes);
    DDX_Control(pDX, IDC_NEW_VERSION, m_edAnswerField7);
    DDX_Control(pDX, IDC_RUNNING_VERSION, m_edDisplayText);
}

// Reached from the class library's dialog initialisation, outside any
// message-map thunk of this module: what it throws stops here, and the
// dialog manager goes on as after a plain initialisation.
BOOL CUpgradeNoticeDlg::OnInitDialog()
{
    return AfxCallGuarded([this] { return InitNotice(); }, [] { return TRUE; });
}

BOOL CUpgradeNoticeDlg::InitNotice()
{
    // The host fills the record in its services here, and they may pump
    // messages: a press or a showing that re-enters meanwhile must not see
    // it half filled. A window made while a call out runs (the window
    // commands refuse one) asks the host nothing and shows the record as it
    // stands.
    NoticeCallGuard::Call creation(m_guard, Event::CreationBegins, Event::CreationEnds);
    CxDialog::OnInitDialog();

    if (creation.Began()) {
        GetUpdateData(&m_record);
        EndTextsWithinFields(m_record);
    }
    m_edDisplayText.SetWindowText(m_record.szDisplayText);

    if (creation.Began())
        CompleteWithHostLogin(m_record);
    m_edAnswerField7.SetWindowText(m_record.szAnswerField7);

    m_nDpi = WindowDpi(m_hWnd);
    m_lstNotes.SetExtendedStyle(kNotesListStyles);
    m_lstNotes.InsertColumn(0, kNotesColumnHeading, LVCFMT_LEFT,
                            ScaleFromBaseDpi(kNotesColumnWidth, m_nDpi));

    char szText[kNoticeTextSize];
    ChooseVersionText(szText);
    FillNotesList(m_lstNotes, szText);
    MakeHeadingFont();
    LayoutNotesList(*this, m_lstNotes, m_nDpi);
    return TRUE;
}

void CUpgradeNoticeDlg::OnSize(UINT nType, int cx, int cy)
{
    CxDialog::OnSize(nType, cx, cy);
    LayoutNotesList(*this, m_lstNotes, m_nDpi);
}

// A per-monitor host's notice moved to a monitor of another DPI. The
// system's own handling comes first (a per-monitor dialog's font and
// controls, where the system scales them), then the place the system
// suggests, and the module's own figures at the new DPI: the column keeps
// its width in points, whether the module's or the user's.
void CUpgradeNoticeDlg::OnDpiChanged(UINT nDpi, const RECT* pSuggested)
{
    Default();
    if (nDpi == 0)
        return;
    const UINT nOldDpi = m_nDpi;
    m_nDpi = nDpi;
    if (::IsWindow(m_lstNotes.GetSafeHwnd()) && nDpi != nOldDpi) {
        int nWidth = static_cast<int>(m_lstNotes.SendMessage(LVM_GETCOLUMNWIDTH, 0));
        m_lstNotes.SendMessage(
            LVM_SETCOLUMNWIDTH, 0,
            MAKELPARAM(::MulDiv(nWidth, static_cast<int>(nDpi), static_cast<int>(nOldDpi)), 0));
    }
    MakeHeadingFont();
    if (pSuggested)
        SetWindowPos(nullptr, pSuggested->left, pSuggested->top,
                     pSuggested->right - pSuggested->left, pSuggested->bottom - pSuggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutNotesList(*this, m_lstNotes, m_nDpi);
}

void CUpgradeNoticeDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    if (!bShow)
        return;
    // A showing that re-enters while a call runs asks nothing: its rows
    // wait for the next showing.
    if (m_guard.On(Event::ShowMessage).decision == Decision::DoNow)
        QueryAndRefill(nStatus);
    CxDialog::OnShowWindow(bShow, nStatus);
}

void CUpgradeNoticeDlg::QueryAndRefill(UINT nStatus)
{
    // A status of 0: a show call, the host's "_ShowWindow" among them,
    // whose hook follows; any other is the owner's showing.
    NoticeCallGuard::Call query(m_guard, Event::QueryBegins,
                                nStatus == 0 ? Event::QueryEndsShowCall
                                             : Event::QueryEndsOwnerShowing);
    if (!query.Began())
        return;
    char szError[256] = {};
    if (QueryVersionInfo(m_record, szError, sizeof szError, kVersionCmdWord2, kVersionCmdWord1) ==
        kQueryTradingHours) {
        m_record.iVersionState = kVersionStateTradingHours;
        WritePrivateProfileStringA(kVersionStateSection, kVersionStateKey,
                                   kVersionStateTradingHoursText, kVersionStateFile);
    }
    char szText[kNoticeTextSize];
    ChooseVersionText(szText);
    RefillNotesList(m_lstNotes, szText);
    // A command the query deferred is carried out by the show call's hook,
    // or through this posted message for a showing that has none (the
    // owner's, or a show call other than "_ShowWindow").
    if (query.End().decision == Decision::Hold)
        PostMessage(kDoHeldMessage);
}

void CUpgradeNoticeDlg::OnAfterShow()
{
    CxDialog::OnAfterShow();
    CarryOut(m_guard.On(Event::ShowCommand));
}

void CUpgradeNoticeDlg::OnBeforeHide()
{
    CxDialog::OnBeforeHide();
    // Deferred during a query; otherwise the window command hides it now.
    m_guard.On(Event::HideCommand);
}

void CUpgradeNoticeDlg::OnClose()
{
    if (m_guard.On(Event::Close).decision == Decision::DoNow)
        Default();
}

void CUpgradeNoticeDlg::OnDoHeld()
{
    CarryOut(m_guard.On(Event::HeldDue));
}

bool CUpgradeNoticeDlg::OnExtraQuery(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kQueryRefusesCreation)
        return m_guard.On(Event::CreateCommand).decision != Decision::DoNow;
    return CxDialog::OnExtraQuery(wParam, lParam);
}

void CUpgradeNoticeDlg::CarryOut(const NoticeCallGuard::Outcome& outcome)
{
    if (outcome.decision != Decision::CarryOutHeld)
        return;
    switch (outcome.held) {
    case NoticeCallGuard::Held::Hide:
        ShowWindow(SW_HIDE);
        break;
    case NoticeCallGuard::Held::Close:
        // What the dialog's default processing of WM_CLOSE comes to.
        OnCancel();
        break;
    case NoticeCallGuard::Held::None:
        break;
    }
}

void CUpgradeNoticeDlg::OnWindowPosChanged(const WINDOWPOS* pPos)
{
    Default();
    // Hidden, by a hide or by the end of the dialog that a close brings: a
    // button that hovered or was pressed releases the mouse capture, since
    // the mouse is over the window beneath now.
    if (pPos && (pPos->flags & SWP_HIDEWINDOW)) {
        m_btnStartUpgrade.LetGoOfMouse();
        m_btnNormalOrder.LetGoOfMouse();
    }
}

void CUpgradeNoticeDlg::ChooseVersionText(char (&szText)[kNoticeTextSize])
{
    bool bOffered = ChooseStateText(m_record.iVersionState, m_record.szUpgradeNotes, szText,
                                    sizeof szText);
    m_btnStartUpgrade.EnableWindow(bOffered ? TRUE : FALSE);
    if (!bOffered)
        m_btnStartUpgrade.LetGoOfMouse();
}

void CUpgradeNoticeDlg::MakeHeadingFont()
{
    HFONT hDialogFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (!hDialogFont)
        return;   // without a dialog font the heading keeps its own
    LOGFONTA lf;
    if (!GetObjectA(hDialogFont, sizeof lf, &lf))
        return;
    lf.lfHeight = ScaleFromBaseDpi(kHeadingHeight, m_nDpi);
    lf.lfWeight = kHeadingWeight;
    // The heading gives up the font it has (one of an earlier DPI) only
    // once it has the new one.
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return;
    m_stHeading.SetFont(&font, TRUE);
    m_fontHeading.DeleteObject();
    m_fontHeading.Attach(font.Detach());
}

void CUpgradeNoticeDlg::OnNormalOrder()
{
    SelectMenuItem(kNormalOrderItem);
}

void CUpgradeNoticeDlg::OnStartUpgrade()
{
    // Whatever reported it (the button's click, Enter on the button, a
    // command posted from outside), a press counts only from a visible,
    // enabled button with an upgrade offered and no call running; a press
    // during the tool's message box is one during the tool.
    if (m_guard.On(PressEvent(StartPressFacts())).decision != Decision::DoNow)
        return;
    NoticeCallGuard::Call tool(m_guard, Event::ToolBegins, Event::ToolEnds);
    if (tool.Began())
        StartUpgrade();
}

PressFacts CUpgradeNoticeDlg::StartPressFacts() const
{
    PressFacts facts;
    facts.bNoticeVisible = IsWindowVisible() != FALSE;
    facts.bButtonEnabled = m_btnStartUpgrade.IsWindowVisible() != FALSE &&
                           m_btnStartUpgrade.IsWindowEnabled() != FALSE;
    facts.bUpgradeOffered = ClassifyVersionState(m_record.iVersionState) ==
                            VersionState::UpgradeOffered;
    return facts;
}

void CUpgradeNoticeDlg::StartUpgrade()
{
    UpdateRecord& record = m_record;
    // The tool reads the record in place: every text it is given is
    // null-terminated within its field, whatever the host wrote there.
    EndTextsWithinFields(record);
    if (record.szUpgradePath[0] != '\0')
        UseForwardSlashes(record.szUpgradePath, sizeof record.szUpgradePath);

    char szError[1024] = {};
    if (!StartUpgradeTool(record.szSystemName, record.szToolArg2, record.szToolArg3,
                          record.szToolArg4, record.szToolArg5, record.szUpgradePath,
                          record.iToolArg8, record.szToolArg9, record.szToolArg10,
                          record.szToolArg11, szError, sizeof szError)) {
        // The tool writes the reason; one that fills the buffer is shown as
        // far as it fits.
        szError[sizeof szError - 1] = '\0';
        AfxMessageBox(szError, MB_OK);
    }
}
