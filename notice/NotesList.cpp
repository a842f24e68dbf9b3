#include "notice/NotesList.h"

#include "afx/ListCtrl.h"
#include "notice/NoticeText.h"

namespace {
constexpr int kListMargin = 4;
constexpr int kListTop = 105;
}  // namespace

void FillNotesList(CListCtrl& list, const char* pszText)
{
    int nRow = 0;
    for (const std::string& row : SplitNoticeRows(pszText, kNoticeTextSize))
        list.InsertItem(nRow++, row.c_str());
}

void LayoutNotesList(CWnd& dialog, CListCtrl& list)
{
    if (!::IsWindow(list.GetSafeHwnd()))
        return;
    RECT rc;
    dialog.GetWindowRect(&rc);
    dialog.ScreenToClient(&rc);
    list.MoveWindow(rc.left + kListMargin, rc.top + kListTop,
                    (rc.right - kListMargin) - (rc.left + kListMargin),
                    (rc.bottom - kListMargin) - (rc.top + kListTop), TRUE);
}
