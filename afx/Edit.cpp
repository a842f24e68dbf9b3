/*
 * Wraps an edit control by turning selection and read-only calls into EM_ messages to m_hWnd.
 */
#include "afx/Edit.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

CEdit::CEdit() = default;
CEdit::~CEdit() = default;

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // Both ends come back through these 32-bit variables, because the message's packed return
    // value has only 16 bits for each position.
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    ::SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                   reinterpret_cast<LPARAM>(&dwEnd));
    nStartChar = static_cast<int>(dwStart);
    nEndChar = static_cast<int>(dwEnd);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    ::SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    if (!bNoScroll)
        ::SendMessageA(m_hWnd, EM_SCROLLCARET, 0, 0);
}

void CEdit::SetReadOnly(BOOL bReadOnly)
{
    ::SendMessageA(m_hWnd, EM_SETREADONLY, bReadOnly, 0);
}
