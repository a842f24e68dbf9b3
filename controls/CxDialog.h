// The family's dialog base: a flat light background, the family's statics
// and edits painted in their own colours on it, and a small fixed set of
// keyboard rules in place of the dialog manager's: Esc never closes the
// dialog, Enter on a field moves to the next one, Enter on a button presses
// it, Tab and Shift+Tab move through the controls.
#pragma once

#include "afx/WindowLibrary.h"

// What the window commands ask a dialog of the family through OnExtraQuery
// (its wParam); a dialog without an answer of its own says false.
enum : WPARAM {
    // Whether the dialog refuses to have its window made now: true while a
    // call out of it runs, which a re-entrant creation would disturb.
    kQueryRefusesCreation = 1,
};

class CxDialog : public CDialog {
    DECLARE_DYNAMIC(CxDialog)
public:
    CxDialog(UINT nIDTemplate, CWnd* pParentWnd);
    ~CxDialog() override;

    // Runs the application's idle handler, then answers whether the modal
    // loop goes on.
    BOOL ContinueModal() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    // Moves the focus to the next control; the dialog does not end.
    void OnOK() override;

    // Extension points that follow CDialog's last virtual operation.
    virtual void OnAfterShow();
    virtual void OnBeforeHide();
    virtual bool OnExtraQuery(WPARAM wParam, LPARAM lParam);

    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    COLORREF m_crBackground;
    CBrush m_brBackground;

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL OnKeyDown(const MSG* pMsg);
};
