#include "afx/Dialog.h"

#include <windows.h>

#include <commctrl.h>

#include "afx/ExtensionModule.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {
// The dialog manager's own procedure answers nothing: every message has
// already been through the object's window procedure.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

void InitListControls()
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
}
}   // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    rControl.ForgetEndedWindow();
    // The exchange runs at every UpdateData, so a control that already has its window is left as
    // it is.
    if (rControl.m_hWnd || !pDX || !pDX->m_pDlgWnd)
        return;
    HWND hWndControl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
    if (hWndControl)
        rControl.SubclassWindow(hWndControl);
}

CDialog::CDialog() : m_lpszTemplateName(nullptr), m_nIDHelp(0), m_pParentWnd(nullptr) {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)),
      m_nIDHelp(nIDTemplate),
      m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_nIDHelp(0), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog() = default;

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (!lpszTemplateName)
        return FALSE;
    m_lpszTemplateName = lpszTemplateName;
    // Only a numeric template gives a help id: template 130 sets 130, while a named one leaves 0.
    // An id set earlier is kept.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(lpszTemplateName));

    HINSTANCE hInstance = AfxFindResourceHandle(lpszTemplateName, MAKEINTRESOURCEA(5));
    if (!hInstance)
        return FALSE;
    HRSRC hResource = ::FindResourceA(hInstance, lpszTemplateName, MAKEINTRESOURCEA(5));
    HGLOBAL hTemplate = hResource ? ::LoadResource(hInstance, hResource) : nullptr;
    auto* pTemplate = hTemplate ? static_cast<LPCDLGTEMPLATEA>(::LockResource(hTemplate)) : nullptr;
    if (!pTemplate)
        return FALSE;
    // The module that holds the template also becomes the instance for the dialog's creation.
    return CreateIndirect(pTemplate, pParentWnd, hInstance);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd,
                             HINSTANCE hInstance)
{
    ForgetEndedWindow();
    if (m_hWnd || !lpDialogTemplate)
        return FALSE;
    // A null parent keeps the one given to the constructor.
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    InitListControls();

    // The hook must be in place before the call, since WM_INITDIALOG is sent while the dialog is
    // still being created.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(hInstance, lpDialogTemplate,
                                             m_pParentWnd->GetSafeHwnd(), AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    if (!hWnd) {
        // The hook may have attached this object before creation failed, so the window is let go
        // again.
        if (m_hWnd)
            UnsubclassWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    if (m_nFlags & WF_CONTINUEMODAL)
        m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages for the dialog or its children reach IsDialogMessage; mouse input and
    // other windows' keys answer FALSE and take the normal route.
    if (!pMsg || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || !m_hWnd)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

BOOL CDialog::OnInitDialog()
{
    // An override that calls this first finds the controls of its data exchange already bound.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::PreInitDialog() {}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    PreInitDialog();
    return OnInitDialog();
}

// ON_COMMAND matches code 0, which is also BN_CLICKED, so a button click and the Enter or Esc key
// turned into IDOK or IDCANCEL by IsDialogMessage reach the same handlers.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    AFX_MSG_ENTRY(WM_INITDIALOG, *r = p->HandleInitDialog(w, l))
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()
