// The edit control.
#pragma once

#include "afx/Wnd.h"

class AFX_API CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit();
    ~CEdit() override;

    void GetSel(int& nStartChar, int& nEndChar) const;
    // Passing 0 and -1 selects all the text; bNoScroll TRUE skips scrolling the caret into view.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void SetReadOnly(BOOL bReadOnly = TRUE);
};
