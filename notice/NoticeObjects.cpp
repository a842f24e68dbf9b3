#include "notice/NoticeObjects.h"

#include "notice/UpgradeNoticeDlg.h"
#include "query/UpdateRecord.h"

namespace {
// Constructed in this order when the library loads, destroyed in reverse
// when it unloads: the dialog object (no window yet), then the record,
// which starts zero-filled with its string member constructed.
CUpgradeNoticeDlg g_noticeDialog;
UpdateRecord g_updateRecord;
}  // namespace

CxDialog* NoticeWindowObject()
{
    return &g_noticeDialog;
}

UpdateRecord& ModuleUpdateRecord()
{
    return g_updateRecord;
}
