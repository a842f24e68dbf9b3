// The upgrade notice: the module's one window.
#pragma once

#include "afx/ListCtrl.h"
#include "controls/CxButton.h"
#include "controls/CxDialog.h"
#include "controls/CxEdit.h"
#include "controls/CxStatic.h"
#include "notice/NoticeText.h"

class CUpgradeNoticeDlg : public CxDialog {
public:
    explicit CUpgradeNoticeDlg(CWnd* pParent = nullptr);
    ~CUpgradeNoticeDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSize(UINT nType, int cx, int cy);
    void OnStartUpgrade();
    void OnNormalOrder();
    void OnShowWindow(BOOL bShow, UINT nStatus);
    DECLARE_MESSAGE_MAP()

private:
    BOOL InitNotice();
    // The text for the record's state; the start button enabled to match.
    void ChooseVersionText(char (&szText)[kNoticeTextSize]);
    void MakeHeadingFont();

    CxStatic m_stHeading;
    CxButton m_btnNormalOrder;
    CxButton m_btnStartUpgrade;
    CxStatic m_stLabel1072;
    CxStatic m_stLabel1070;
    CListCtrl m_lstNotes;
    CxEdit m_edAnswerField7;
    CxEdit m_edDisplayText;
    CFont m_fontHeading;
};
