#include "notice/NoticeObjects.h"

#include "contract/UpdateRecord.h"
#include "notice/UpgradeNoticeDlg.h"

namespace {
// Constructed in this order when the library loads, destroyed in reverse
// when it unloads: the dialog object (no window yet), then the record,
// which starts zero-filled with its string member constructed. The dialog
// only keeps the record's address until its window is made. Neither
// constructor throws: an exception inside the loader would end the host.
extern UpdateRecord g_updateRecord;
CUpgradeNoticeDlg g_noticeDialog(g_updateRecord);
UpdateRecord g_updateRecord;
}   // namespace

CxDialog* NoticeWindowObject()
{
    return &g_noticeDialog;
}
