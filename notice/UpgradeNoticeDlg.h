// The upgrade notice: the module's one window.
#pragma once

#include "afx/ListCtrl.h"
#include "controls/CxButton.h"
#include "controls/CxDialog.h"
#include "controls/CxEdit.h"
#include "controls/CxStatic.h"
#include "notice/NoticeCallGuard.h"
#include "notice/NoticeText.h"

struct UpdateRecord;

class CUpgradeNoticeDlg : public CxDialog {
public:
    // The notice shows the record it is given, which outlives its window;
    // the host fills it in place and each showing's query completes it.
    explicit CUpgradeNoticeDlg(UpdateRecord& record, CWnd* pParent = nullptr) noexcept;
    ~CUpgradeNoticeDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // A hide or close that arrives during the showing's query is deferred
    // and carried out once the showing is complete, after the hook of the
    // host's show.
    void OnAfterShow() override;
    void OnBeforeHide() override;
    // The window commands ask whether a window may be made now.
    bool OnExtraQuery(WPARAM wParam, LPARAM lParam) override;

    void OnSize(UINT nType, int cx, int cy);
    void OnStartUpgrade();
    void OnNormalOrder();
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnClose();
    // WM_DPICHANGED: the new DPI, the place the system suggests.
    void OnDpiChanged(UINT nDpi, const RECT* pSuggested);
    void OnWindowPosChanged(const WINDOWPOS* pPos);
    DECLARE_MESSAGE_MAP()

private:
    BOOL InitNotice();
    void QueryAndRefill(UINT nStatus);
    void StartUpgrade();
    PressFacts StartPressFacts() const;
    // Carries out the command the guard kept pending: hides or closes the
    // notice.
    void CarryOut(const NoticeCallGuard::Outcome& outcome);
    void OnDoHeld();
    // The text for the record's state; the start button enabled to match.
    void ChooseVersionText(char (&szText)[kNoticeTextSize]);
    void MakeHeadingFont();

    CxStatic m_stHeading;
    CxButton m_btnNormalOrder;
    CxButton m_btnStartUpgrade;
    CxStatic m_stLabel1072;   // the label of the new version
    CxStatic m_stLabel1070;   // the label of the running version
    CListCtrl m_lstNotes;
    CxEdit m_edAnswerField7;   // the new version
    CxEdit m_edDisplayText;    // the running version
    CFont m_fontHeading;

    UpdateRecord& m_record;
    NoticeCallGuard m_guard;
    // The DPI the notice is drawn at, which its fixed figures are scaled
    // to: the window's own, from its creation and each DPI change on.
    UINT m_nDpi = 96;
};
