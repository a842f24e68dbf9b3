/*
 * Colours the dialog and its controls and applies its own keyboard rules. OnInitDialog makes the
 * background brush, which OnCtlColor hands out when the dialog or one of the family's statics is
 * about to paint. PreTranslateMessage catches key messages before they are dispatched, and
 * OnKeyDown answers whether a key was used up.
 */
#include "controls/CxDialog.h"

#include "controls/CxButton.h"
#include "controls/CxEdit.h"
#include "controls/CxStatic.h"

IMPLEMENT_DYNAMIC(CxDialog, CDialog)

CxDialog::CxDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_crBackground(0)
{
}

CxDialog::~CxDialog()
{
    m_brBackground.DeleteObject();
}

BEGIN_MESSAGE_MAP(CxDialog, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

BOOL CxDialog::ContinueModal()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->OnIdle(100);
    return CWnd::ContinueModal();
}

BOOL CxDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The brush is made from the colour once, here; changing m_crBackground later does not by
    // itself alter what is painted.
    m_crBackground = RGB(240, 243, 245);
    m_brBackground.CreateSolidBrush(m_crBackground);
    return TRUE;
}

// Enter on a field arrives here as well as the OK command, so an override that ends the dialog
// would also end it from a field.
void CxDialog::OnOK()
{
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CxDialog::OnAfterShow() {}

void CxDialog::OnBeforeHide() {}

bool CxDialog::OnExtraQuery(WPARAM, LPARAM)
{
    return false;
}

HBRUSH CxDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbrBase = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    HBRUSH hbrBackground = static_cast<HBRUSH>(m_brBackground.m_hObject);
    if (!pWnd)
        return hbrBase;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CxDialog)))
        return hbrBackground;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CxStatic))) {
        auto* pStatic = static_cast<CxStatic*>(pWnd);
        pDC->SetTextColor(pStatic->m_bHover ? pStatic->GetHoverTextColor()
                                            : pStatic->GetTextColor());
        pDC->SetBkMode(TRANSPARENT);
        return hbrBackground;
    }
    // The class is tested, not nCtlColor, so a read-only or disabled edit, which asks as a static,
    // keeps its edit colours. The background colour fills behind the characters and the brush
    // fills the rest, so the two are set as a pair.
    if (pWnd->IsKindOf(RUNTIME_CLASS(CxEdit))) {
        auto* pEdit = static_cast<CxEdit*>(pWnd);
        if (GetFocus() == pEdit) {
            pDC->SetTextColor(pEdit->GetFocusTextColor());
            pDC->SetBkColor(pEdit->GetFocusBkColor());
            return pEdit->GetFocusBkBrush();
        }
        pDC->SetTextColor(pEdit->GetTextColor());
        pDC->SetBkColor(pEdit->GetBkColor());
        return pEdit->GetBkBrush();
    }
    return hbrBase;
}

BOOL CxDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return CDialog::PreTranslateMessage(pMsg);
    // FALSE lets the message go on to the focused control without passing through CDialog's own
    // key handling.
    if (pMsg->message != WM_KEYDOWN)
        return FALSE;
    return OnKeyDown(pMsg);
}

BOOL CxDialog::OnKeyDown(const MSG* pMsg)
{
    switch (pMsg->wParam) {
    case VK_ESCAPE:
        return TRUE;
    case VK_RETURN: {
        CWnd* pFocus = GetFocus();
        if (pFocus && (pFocus->IsKindOf(RUNTIME_CLASS(CxButton)) ||
                       pFocus->IsKindOf(RUNTIME_CLASS(CButton)))) {
            // Posted: the click arrives after the key-down has been handled.
            PostMessage(WM_COMMAND, MAKEWPARAM(pFocus->GetDlgCtrlID(), BN_CLICKED),
                        reinterpret_cast<LPARAM>(pFocus->m_hWnd));
        } else {
            OnOK();
        }
        return TRUE;
    }
    case VK_TAB: {
        // The high byte tells whether the key is down, the lowest bit only its toggle: 0xFF80
        // counts as held, 0x0001 does not.
        const bool bShift = (static_cast<unsigned short>(::GetKeyState(VK_SHIFT)) & 0xFF00) != 0;
        SendMessage(WM_NEXTDLGCTL, bShift ? 1 : 0, 0);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
