#include "notice/NotesList.h"

#include <cstring>

#include "afx/ListCtrl.h"
#include "contract/NoticeIds.h"
#include "controls/WindowDpi.h"
#include "notice/NoticeText.h"

namespace {
constexpr int kListMargin = NOTES_LIST_MARGIN;
constexpr int kListTop = NOTES_LIST_TOP;
constexpr size_t kRowBufferSize = 256;
static_assert(kNoticeRowMax < kRowBufferSize, "a row and its terminator fit the row buffer");

// While it lives, a list that is shown does not redraw: each insertion
// would update the scroll bars and repaint them, on screen and even while
// the dialog around it is not yet. At the end the list is painted once,
// frame, header and rows. A list hidden itself is left alone:
// WM_SETREDRAW TRUE would show it.
class RedrawPause {
public:
    explicit RedrawPause(CListCtrl& list)
        : m_list(list), m_bPaused((list.GetStyle() & WS_VISIBLE) != 0)
    {
        if (m_bPaused)
            m_list.SendMessage(WM_SETREDRAW, FALSE);
    }
    ~RedrawPause()
    {
        if (!m_bPaused)
            return;
        m_list.SendMessage(WM_SETREDRAW, TRUE);
        ::RedrawWindow(m_list.GetSafeHwnd(), nullptr, nullptr,
                       RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    CListCtrl& m_list;
    bool m_bPaused;
};

// Each row goes to the list as it is cut, through a buffer on the stack:
// nothing is allocated on the way.
void InsertRows(CListCtrl& list, const char* pszText)
{
    char szRow[kRowBufferSize];
    NoticeRowCutter rows(pszText, kNoticeTextSize);
    const char* pRow;
    size_t nLength;
    for (int nRow = 0; rows.Next(&pRow, &nLength); ++nRow) {
        std::memcpy(szRow, pRow, nLength);
        szRow[nLength] = '\0';
        list.InsertItem(nRow, szRow);
    }
}

}   // namespace

void FillNotesList(CListCtrl& list, const char* pszText)
{
    RedrawPause pause(list);
    InsertRows(list, pszText);
}

void RefillNotesList(CListCtrl& list, const char* pszText)
{
    RedrawPause pause(list);
    list.DeleteAllItems();
    InsertRows(list, pszText);
}

void LayoutNotesList(CWnd& dialog, CListCtrl& list, UINT nDpi)
{
    if (!::IsWindow(list.GetSafeHwnd()))
        return;
    const int nMargin = ScaleFromBaseDpi(kListMargin, nDpi);
    const int nTop = ScaleFromBaseDpi(kListTop, nDpi);
    RECT rc;
    dialog.GetWindowRect(&rc);
    dialog.ScreenToClient(&rc);
    list.MoveWindow(rc.left + nMargin, rc.top + nTop, (rc.right - nMargin) - (rc.left + nMargin),
                    (rc.bottom - nMargin) - (rc.top + nTop), TRUE);
}
