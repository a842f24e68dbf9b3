/*
 * Keeps the edit's colours, filters typed digits by the length of the upper limit, and steps the
 * value when the companion window notifies. A key-down records the selection before the character
 * message of the same key arrives, and the digit filter falls back on that record when it refuses
 * a digit. Both step directions share one routine, which reads the text, rewrites it and marks the
 * value as changed. The companion is placed again whenever it is set or the edit moves or changes
 * size.
 */
#include "controls/CxEdit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/WindowDpi.h"

IMPLEMENT_DYNAMIC(CxEdit, CEdit)

namespace {
constexpr int kSpinWidth = 14;   // at 96 DPI
}   // namespace

CxEdit::CxEdit()
    : m_bValueChanged(false),
      m_crText(RGB(0, 0, 0)),
      m_crBackground(RGB(255, 255, 255)),
      m_crFocusText(RGB(10, 100, 10)),
      m_crFocusBackground(RGB(255, 255, 255)),
      m_crDisabledText(RGB(0, 0, 0)),
      m_crDisabledBackground(RGB(224, 224, 224)),
      m_pSpin(nullptr),
      m_dMax(0.0),
      m_dMin(0.0),
      m_dStep(1.0),
      m_nDecimals(0),
      m_nSelStart(0),
      m_nSelEnd(0),
      m_szSaved()
{
}

CxEdit::~CxEdit()
{
    if (m_pSpin) {
        delete m_pSpin;
        m_pSpin = nullptr;
    }
    m_brBackground.DeleteObject();
}

BEGIN_MESSAGE_MAP(CxEdit, CEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CxEdit::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    m_brBackground.CreateSolidBrush(m_crBackground);
}

COLORREF CxEdit::GetTextColor() const
{
    return IsWindowEnabled() ? m_crText : m_crDisabledText;
}

COLORREF CxEdit::GetBkColor() const
{
    return IsWindowEnabled() ? m_crBackground : m_crDisabledBackground;
}

HBRUSH CxEdit::GetBkBrush()
{
    return RebuildBrush(IsWindowEnabled() ? m_crBackground : m_crDisabledBackground);
}

HBRUSH CxEdit::GetFocusBkBrush()
{
    return RebuildBrush(m_crFocusBackground);
}

HBRUSH CxEdit::RebuildBrush(COLORREF crColor)
{
    // The old brush goes first: the member owns one handle, and creating another over it would
    // lose the old one.
    m_brBackground.DeleteObject();
    m_brBackground.CreateSolidBrush(crColor);
    return static_cast<HBRUSH>(m_brBackground.m_hObject);
}

void CxEdit::SetValueChanged(bool bChanged)
{
    m_bValueChanged = bChanged;
}

void CxEdit::SetRange(double dMin, double dMax)
{
    m_dMin = dMin;
    m_dMax = dMax;
}

void CxEdit::SetStep(double dStep)
{
    m_dStep = dStep;
}

void CxEdit::SetDecimals(int nDecimals)
{
    m_nDecimals = nDecimals;
}

void CxEdit::SetSpin(CWnd* pSpin)
{
    // Without this test, setting the same companion again would delete it and then keep the
    // dangling pointer.
    if (pSpin == m_pSpin)
        return;
    delete m_pSpin;
    m_pSpin = pSpin;
    PlaceSpin();
}

void CxEdit::OnSetFocus(CWnd* pOldWnd)
{
    RepaintForFocus();
    CEdit::OnSetFocus(pOldWnd);
}

void CxEdit::OnKillFocus(CWnd* pNewWnd)
{
    RepaintForFocus();
    CEdit::OnKillFocus(pNewWnd);
}

void CxEdit::RepaintForFocus()
{
    // The repaint asks the dialog for the colours again.
    InvalidateRect(nullptr, TRUE);
}

void CxEdit::OnSize(UINT nType, int cx, int cy)
{
    CEdit::OnSize(nType, cx, cy);
    PlaceSpin();
}

void CxEdit::OnMove(int x, int y)
{
    CEdit::OnMove(x, y);
    PlaceSpin();
}

void CxEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The WM_CHAR of this key comes later, so this is the selection as it stood before the key
    // took effect. EM_GETSEL packs the start into the low word and the end into the high word.
    DWORD dwSel = static_cast<DWORD>(SendMessage(EM_GETSEL));
    m_nSelStart = LOWORD(dwSel);
    m_nSelEnd = HIWORD(dwSel);
    if (m_nSelEnd - m_nSelStart > 0) {
        std::memset(m_szSaved, 0, sizeof m_szSaved);
        GetWindowText(m_szSaved, sizeof m_szSaved);
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CxEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const unsigned char ch = static_cast<unsigned char>(nChar & 0xFF);
    // Only digits are held back; backspace, the point and a sign reach the edit unchecked.
    // Returning without the base call drops the digit.
    if (m_dMax > 0 && ch >= '0' && ch <= '9' && !AcceptsDigit())
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

bool CxEdit::AcceptsDigit()
{
    char szText[kTextSize] = {};
    GetWindowText(szText, sizeof szText);
    const int nLength = static_cast<int>(std::strlen(szText));
    if (nLength == 0)
        return true;
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));

    char szLimit[kTextSize] = {};
    if (m_nDecimals <= 0) {
        std::snprintf(szLimit, sizeof szLimit, "%d", static_cast<int>(m_dMax));
        // Lengths are compared, not values: a limit of 500 prints as three characters, so a digit
        // passes while the text has at most two.
        return nLength < static_cast<int>(std::strlen(szLimit));
    }

    std::snprintf(szLimit, sizeof szLimit, "%.*f", m_nDecimals, m_dMax);
    // The integer digits of the limit: with 2 decimals, 999.5 prints as "999.50", and 6 - 2 - 1
    // leaves 3.
    const int nBudget = static_cast<int>(std::strlen(szLimit)) - m_nDecimals - 1;
    if (const char* pPoint = std::strchr(szText, '.')) {
        // In "123.45" the point is at 3. A selection ending at 4 or later counts as the fraction;
        // one ending at 3 or earlier adds to the integer part, which must still be shorter than
        // nBudget.
        const int nPoint = static_cast<int>(pPoint - szText);
        if (static_cast<int>(dwEnd) > nPoint)
            return true;   // the fraction part is not limited
        return nPoint < nBudget;
    }
    if (nLength < nBudget)
        return true;
    // A full integer part typed over: the text and selection of the last
    // key-down come back.
    if (m_nSelEnd - m_nSelStart > 0) {
        SetWindowText(m_szSaved);
        SendMessage(EM_SETSEL, static_cast<WPARAM>(m_nSelStart), m_nSelEnd);
        SendMessage(EM_SCROLLCARET);
    }
    return false;
}

BOOL CxEdit::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (m_pSpin && pHeader && pHeader->hwndFrom == m_pSpin->m_hWnd) {
        // The header's code is unsigned; the cast recovers the sign, which carries the direction.
        if (static_cast<int>(pHeader->code) > 0)
            StepUp();
        else
            StepDown();
        return TRUE;
    }
    return CEdit::OnNotify(wParam, lParam, pResult);
}

void CxEdit::StepUp()
{
    Step(true);
}

void CxEdit::StepDown()
{
    Step(false);
}

void CxEdit::Step(bool bUp)
{
    if (m_dStep == 0.0)
        return;
    char szText[kTextSize] = {};
    GetWindowText(szText, sizeof szText);

    char szValue[kTextSize] = {};
    if (m_nDecimals > 0) {
        double v = std::strtod(szText, nullptr);
        const double w = bUp ? v + m_dStep : v - m_dStep;
        // Each direction tests only its own limit, so a value below the minimum can still be
        // stepped up. Reaching the limit exactly is allowed.
        if (bUp ? w <= m_dMax : !(w < m_dMin))
            v = w;
        std::snprintf(szValue, sizeof szValue, "%.*f", m_nDecimals, v);
    } else {
        long n = std::strtol(szText, nullptr, 10);
        const int nStep = static_cast<int>(m_dStep);
        // A step past the limit is refused, not clamped: with a maximum of 100 and a step of 5, 98
        // stays 98. The text is still rewritten and marked as changed.
        if (bUp ? n + m_dStep <= m_dMax : !(n - m_dStep < m_dMin))
            n = bUp ? n + nStep : n - nStep;
        std::snprintf(szValue, sizeof szValue, "%d", static_cast<int>(n));
    }
    SetWindowText(szValue);
    MoveCaretToEnd();
    SetValueChanged(true);
}

void CxEdit::MoveCaretToEnd()
{
    char szText[kTextSize] = {};
    GetWindowText(szText, sizeof szText);
    // Replacing the text puts the caret at the start; one right-arrow key per character walks it
    // to the end. These keys pass through OnKeyDown, so they refresh the recorded selection too.
    for (size_t i = 0, n = std::strlen(szText); i < n; ++i)
        SendMessage(WM_KEYDOWN, VK_RIGHT, 0x004D0001);
}

void CxEdit::PlaceSpin()
{
    // A companion whose window does not exist yet is skipped; the edit's next move or resize
    // places it.
    if (!m_pSpin || !::IsWindow(m_pSpin->m_hWnd))
        return;
    CRect rc;
    GetWindowRect(&rc);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&rc), 2);
    // The spin's width is at 96 DPI; it reaches one pixel above the edit,
    // over its border line, which is one pixel at every DPI.
    m_pSpin->MoveWindow(rc.right, rc.top - 1, ScaleFromBaseDpi(kSpinWidth, WindowDpi(m_hWnd)),
                        rc.bottom - (rc.top - 1), TRUE);
}
