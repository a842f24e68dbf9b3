// The family's single-line edit: three sets of colours (normal, focused,
// disabled) that the dialog's colour rule applies, a repaint at every focus
// change so that the focus colours show at once, and an optional numeric
// mode: a digit filter that limits the integer digits, a decimal count, and
// a companion spin window at the right edge that steps the value.
#pragma once

#include "afx/WindowLibrary.h"

class CxEdit : public CEdit {
    DECLARE_DYNAMIC(CxEdit)
public:
    CxEdit();
    // Deletes the companion, then the brush.
    ~CxEdit() override;

    // Makes the background brush in the normal background colour.
    void PreSubclassWindow() override;
    // A step from the companion: a positive code steps up, any other down.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    virtual void SetValueChanged(bool bChanged);

    // The colours for the dialog's colour rule. The brushes are rebuilt at
    // every call and stay valid until the next call or the destruction.
    COLORREF GetTextColor() const;
    COLORREF GetBkColor() const;
    HBRUSH GetBkBrush();
    COLORREF GetFocusTextColor() const { return m_crFocusText; }
    COLORREF GetFocusBkColor() const { return m_crFocusBackground; }
    HBRUSH GetFocusBkBrush();

    // Numeric mode. The filter works while the upper limit is above 0;
    // a step of 0 switches the steps off; 0 decimals means whole numbers.
    void SetRange(double dMin, double dMax);
    void SetStep(double dStep);
    void SetDecimals(int nDecimals);
    // Takes ownership of the companion window object (null for none).
    void SetSpin(CWnd* pSpin);
    CWnd* GetSpin() const { return m_pSpin; }
    bool IsValueChanged() const { return m_bValueChanged; }

    void StepUp();
    void StepDown();

protected:
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    void PlaceSpin();
    void MoveCaretToEnd();

    DECLARE_MESSAGE_MAP()

    bool m_bValueChanged;
    CBrush m_brBackground;
    COLORREF m_crText;
    COLORREF m_crBackground;
    COLORREF m_crFocusText;
    COLORREF m_crFocusBackground;
    COLORREF m_crDisabledText;
    COLORREF m_crDisabledBackground;
    CWnd* m_pSpin;
    double m_dMax;
    double m_dMin;
    double m_dStep;
    int m_nDecimals;
    int m_nSelStart;
    int m_nSelEnd;
    char m_szSaved[1024];

private:
    enum { kTextSize = 1024 };
    HBRUSH RebuildBrush(COLORREF crColor);
    void RepaintForFocus();
    bool AcceptsDigit();
    void Step(bool bUp);
};
