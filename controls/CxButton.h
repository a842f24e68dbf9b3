// The family's push button: owner-drawn with a flat face, a radial glow
// whose strength follows the button's state, a one-pixel frame, the text
// without a background box and a focus frame. It keeps its own hover and
// pressed flags and holds the mouse capture while hovered so that leaving
// is seen. Every paint is composed off screen and copied in one transfer
// (double buffering).
#pragma once

#include "afx/WindowLibrary.h"
#include "controls/CxBitmap.h"

class CxButton : public CButton {
    DECLARE_DYNAMIC(CxButton)
public:
    CxButton();
    ~CxButton() override;

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Composes the button's image into pBitmap, which must be empty; its
    // bitmap is made compatible with pDC.
    void DrawButton(CDC* pDC, CxBitmap* pBitmap);

    // Releases the mouse capture if the button has it, and drops the hover
    // and pressed looks: for a button that its dialog hides, closes or
    // disables, while the mouse is over the window beneath.
    void LetGoOfMouse();

    COLORREF m_crText;   // normal, hover and disabled looks
    COLORREF m_crFace;
    COLORREF m_crTextPressed;
    COLORREF m_crGlow;
    BOOL m_bHover;     // set together with taking the capture
    BOOL m_bPressed;   // the left button went down on the button

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);

    DECLARE_MESSAGE_MAP()

private:
    void RepaintForFocus();
    // Visible and enabled: a hidden or disabled button is never pressed
    // and never reports a click, whatever mouse messages reach it (its
    // capture, a posted message, BM_CLICK).
    bool IsUsable() const;
};
