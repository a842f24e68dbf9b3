/*
 * Reads the notice back into plain values by asking its controls directly. ReadNotice runs two
 * fixed tables of control ids, one for texts and one for buttons, through ReadControls, and
 * fetches the list's heading and rows with list-view messages. Those messages carry pointers to
 * local buffers, so the code has to run in the process that owns the window.
 */
#include "host/instruments/NoticeContents.h"

#include <commctrl.h>

#include <iterator>

#include "contract/NoticeIds.h"

namespace {

struct ControlRole {
    unsigned nId;
    const char* pszRole;
};

const ControlRole kTexts[] = {
    {IDC_HEADING, "heading"},
    {IDC_RUNNING_VERSION_LABEL, "label"},
    {IDC_RUNNING_VERSION, "edit, the running version"},
    {IDC_NEW_VERSION_LABEL, "label"},
    {IDC_NEW_VERSION, "edit, the new version"},
};

const ControlRole kButtons[] = {
    {IDC_START_UPGRADE, "start the upgrade"},
    {IDC_NORMAL_ORDER, "normal order"},
};

// Room for any row (61 bytes at most) and any text the template holds.
constexpr int kTextRoom = 4096;

std::string ColumnHeading(HWND hList)
{
    std::string text(kTextRoom, '\0');
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT;
    column.pszText = &text[0];
    column.cchTextMax = kTextRoom;
    if (!SendMessageA(hList, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column)))
        return std::string();
    return text.c_str();
}

// Keeps the table's order but leaves out a control that the window lacks, so the result can be
// shorter than the table: find an entry by its nId, not by its index.
std::vector<NoticeControl> ReadControls(HWND hNotice, const ControlRole* pRoles, size_t nRoles)
{
    std::vector<NoticeControl> controls;
    for (size_t i = 0; i < nRoles; ++i) {
        HWND hControl = GetDlgItem(hNotice, static_cast<int>(pRoles[i].nId));
        if (hControl)
            controls.push_back({pRoles[i].nId, pRoles[i].pszRole, WindowText(hControl),
                                IsWindowEnabled(hControl) != FALSE});
    }
    return controls;
}

}   // namespace

// GetWindowTextA counts without the terminating zero, so a text is cut at 4095 bytes; an empty
// text and a failed call both give an empty string.
std::string WindowText(HWND hWnd)
{
    std::string text(kTextRoom, '\0');
    int nLength = GetWindowTextA(hWnd, &text[0], kTextRoom);
    text.resize(static_cast<size_t>(nLength > 0 ? nLength : 0));
    return text;
}

std::vector<std::string> ListRows(HWND hList)
{
    std::vector<std::string> rows;
    // A missing list answers 0 here, which leaves the rows empty.
    int nCount = static_cast<int>(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        std::string text(kTextRoom, '\0');
        // The zeroed item leaves iSubItem at 0, the first column.
        LVITEMA item = {};
        item.pszText = &text[0];
        item.cchTextMax = kTextRoom;
        SendMessageA(hList, LVM_GETITEMTEXTA, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
        rows.emplace_back(text.c_str());
    }
    return rows;
}

NoticeContents ReadNotice(HWND hNotice)
{
    NoticeContents contents;
    if (!IsWindow(hNotice))
        return contents;
    contents.caption = WindowText(hNotice);
    contents.texts = ReadControls(hNotice, kTexts, std::size(kTexts));
    HWND hList = GetDlgItem(hNotice, IDC_NOTES_LIST);
    contents.listHeading = ColumnHeading(hList);
    contents.rows = ListRows(hList);
    contents.buttons = ReadControls(hNotice, kButtons, std::size(kButtons));
    return contents;
}
