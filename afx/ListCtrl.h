// The list-view control, as used in report view: columns of text rows.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "afx/Wnd.h"

class AFX_API CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl();
    ~CListCtrl() override;

    // The previous extended styles.
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    DWORD GetExtendedStyle() const;
    // The new column's index, or -1.
    int InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    // The new item's index, or -1.
    int InsertItem(int nItem, LPCSTR lpszItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    // The text's length; the buffer always ends with a zero byte.
    int GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const;
    CString GetItemText(int nItem, int nSubItem) const;
};
