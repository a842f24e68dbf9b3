// The family's static text: drawn by the platform's static control in the
// colours that the dialog's colour rule gives it, transparent on the
// dialog's background, with hover tracking: while the pointer is over the
// text the static holds the mouse capture and is marked as hovered.
#pragma once

#include "afx/WindowLibrary.h"

class CxStatic : public CStatic {
    DECLARE_DYNAMIC(CxStatic)
public:
    CxStatic();
    ~CxStatic() override;

    // Adds SS_NOTIFY: without it the mouse falls through to the parent.
    void PreSubclassWindow() override;

    COLORREF GetTextColor() const { return m_crText; }
    COLORREF GetHoverTextColor() const { return m_crHoverText; }

    BOOL m_bHover;
    COLORREF m_crText;
    COLORREF m_crHoverText;

protected:
    void OnMouseMove(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};
