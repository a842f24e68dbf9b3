// The button control. An owner-drawn button draws itself: the parent's
// WM_DRAWITEM is reflected to DrawItem.
#pragma once

#include "afx/Wnd.h"

class AFX_API CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton();
    ~CButton() override;

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Paints an owner-drawn button; nothing by default.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    UINT GetState() const;
    int GetCheck() const;
    void SetCheck(int nCheck);
};
