#include "query/LoginCompletion.h"

#include "base/TextCopy.h"
#include "frame/HostServices.h"

namespace {

// A login text is read from its offset in the block, not from its room:
// the copy may run on into the next text, as far as 79 bytes allow.
const char* LoginText(const LoginInfo& info, size_t nOffset)
{
    return reinterpret_cast<const char*>(&info) + nOffset;
}

}   // namespace

void CompleteWithLoginInfo(UpdateRecord& record, const LoginInfo& info)
{
    CopyCut(record.szLoginField1, LoginText(info, offsetof(LoginInfo, szLoginField1)));
    CopyCut(record.szLoginField2, LoginText(info, offsetof(LoginInfo, szLoginField2)));
    CopyCut(record.szLoginField3, LoginText(info, offsetof(LoginInfo, szLoginField3)));
    CopyCut(record.szLoginField4, LoginText(info, offsetof(LoginInfo, szLoginField4)));
    CopyCut(record.szSystemName, kSystemName);
}

void CompleteWithHostLogin(UpdateRecord& record)
{
    LoginInfo login = {};
    GetLoginInfo(&login);
    CompleteWithLoginInfo(record, login);
}
