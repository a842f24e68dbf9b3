// A family dialog made in the test executable from its own resources, as
// the host's notice is made from the host's: the controls of the family
// bound by data exchange, and the clicks it receives counted.
#pragma once

#include <map>

#include "controls/CxButton.h"
#include "controls/CxDialog.h"
#include "controls/CxEdit.h"
#include "controls/CxStatic.h"
#include "tests/controls/TestDialogIds.h"

class TestDialog : public CxDialog {
public:
    TestDialog() : CxDialog(IDD_TEST_DIALOG, nullptr) {}

    // Creates the window, places the buttons at pixel sizes, shows it and
    // gives it the activation, so that keyboard focus works.
    bool Open();

    CxStatic m_stHeading;
    CxStatic m_stLabel;
    CxEdit m_edFirst;
    CxEdit m_edSecond;
    CxEdit m_edReadOnly;
    CxEdit m_edDisabled;
    CxButton m_btnStart;
    CxButton m_btnOther;
    CButton m_btnMfc;
    CListCtrl m_lstNotes;

    std::map<int, int> clicks;   // control id -> BN_CLICKED commands handled
    int nInitDialogs = 0;
    bool bFontBeforeInit = false;   // WM_SETFONT reached the object first

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnStart() { ++clicks[IDC_BUTTON_START]; }
    void OnOther() { ++clicks[IDC_BUTTON_OTHER]; }
    void OnPlain() { ++clicks[IDC_BUTTON_PLAIN]; }
    void OnMfc() { ++clicks[IDC_BUTTON_MFC]; }

    DECLARE_MESSAGE_MAP()

private:
    bool m_bSawFont = false;
};

// Pixel size of the start button in the button tests.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
