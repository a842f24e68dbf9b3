#include "notice/NoticeRecord.h"

#include "frame/HostServices.h"
#include "query/LoginInfo.h"

void CompleteWithHostLogin(UpdateRecord& record)
{
    LoginInfo login = {};
    GetLoginInfo(&login);
    CompleteWithLoginInfo(record, login);
}
