/*
 * Drives a list-view window by sending it LVM_ messages and casting the answers. The control holds
 * the columns, rows and styles; no copy is kept on the C++ side, so a window must be attached in
 * m_hWnd first. The CString form of GetItemText is built on the buffer form and repeats it with
 * larger buffers.
 */
#include "afx/ListCtrl.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    // A zero mask in wParam makes the control replace its whole extended style, so bits absent
    // from dwNewStyle are switched off.
    return static_cast<DWORD>(
        ::SendMessageA(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}

DWORD CListCtrl::GetExtendedStyle() const
{
    return static_cast<DWORD>(::SendMessageA(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth,
                            int nSubItem)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_TEXT;
    column.fmt = nFormat;
    column.pszText = const_cast<LPSTR>(lpszColumnHeading);
    // -1 means not given: the mask bit stays clear and the control ignores the field.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return static_cast<int>(::SendMessageA(m_hWnd, LVM_INSERTCOLUMNA, static_cast<WPARAM>(nCol),
                                           reinterpret_cast<LPARAM>(&column)));
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return static_cast<int>(
        ::SendMessageA(m_hWnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_DELETEALLITEMS, 0, 0));
}

int CListCtrl::GetItemCount() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, LVM_GETITEMCOUNT, 0, 0));
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const
{
    if (!lpszText || nLen <= 0)
        return 0;
    // Terminated before the call, so that a request the control does not answer reads as an empty
    // text.
    lpszText[0] = '\0';
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    ::SendMessageA(m_hWnd, LVM_GETITEMTEXTA, static_cast<WPARAM>(nItem),
                   reinterpret_cast<LPARAM>(&item));
    // The control may fill the buffer to its end without a terminator.
    lpszText[nLen - 1] = '\0';
    return lstrlenA(lpszText);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // Grows the buffer until the text fits with room to spare.
    for (int nLen = 256;; nLen *= 2) {
        CString text;
        char* pBuffer = text.GetBuffer(nLen);
        // GetBuffer leaves room for a terminator beyond nLen, hence the extra byte offered here.
        int nCopied = GetItemText(nItem, nSubItem, pBuffer, nLen + 1);
        text.ReleaseBuffer(nCopied);
        // Only a result shorter than nLen proves that nothing was cut. A text of 256 bytes fills
        // the first round exactly, so a second round with 512 confirms it. At 1048576 bytes the
        // loop gives up and returns what it has, possibly cut.
        if (nCopied < nLen || nLen >= (1 << 20))
            return text;
    }
}
