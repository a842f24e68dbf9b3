/*
 * Carries the host's login details into the record through a block on the stack.
 */
#include "notice/NoticeRecord.h"

#include "contract/LoginInfo.h"
#include "frame/HostServices.h"

void CompleteWithHostLogin(UpdateRecord& record)
{
    LoginInfo login = {};
    GetLoginInfo(&login);
    CompleteWithLoginInfo(record, login);
}
