// Dialogs made from templates in the resources of the executable or of an
// extension library, and the data exchange that binds controls to members.
#pragma once

#include "afx/Wnd.h"

class AFX_API CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
    {
    }

    BOOL m_bSaveAndValidate;   // TRUE: from the controls into the members
    CWnd* m_pDlgWnd;
};

// Subclasses the dialog's control nIDC with rControl, once; a control
// that is missing leaves rControl without a window.
AFX_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

class AFX_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless creation from the named template, found through the resource
    // chain: the executable first, then the extension libraries. The object
    // receives every message of the dialog, WM_SETFONT and WM_INITDIALOG
    // included. FALSE when no module has the template or creation fails.
    virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInstance);

    // TRUE moves the controls' data into the members, FALSE the other way.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    void EndDialog(int nResult);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Just before OnInitDialog; the last virtual operation of the class.
    virtual void PreInitDialog();

    LPCSTR m_lpszTemplateName;
    UINT m_nIDHelp;
    CWnd* m_pParentWnd;

protected:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
