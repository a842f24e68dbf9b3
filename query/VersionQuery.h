// The version query: request function 3001 to the trading server through
// the host's communication module, the answer written into the record.
#pragma once

#include "contract/UpdateRecord.h"
#include "contract/VersionState.h"

constexpr long kVersionFunction = 3001;
// The server refuses during trading hours with this code.
constexpr long kTradingHoursCode = 13304;

// The command's two settings for the host's communication module when the
// notice asks for the version.
constexpr int kVersionCmdWord1 = 0;
constexpr int kVersionCmdWord2 = 2;

constexpr int kQueryAnswered = 0;
constexpr int kQueryFailed = -1;
// The notice stores this result as the version state itself.
constexpr int kQueryTradingHours = kVersionStateTradingHours;

// Messages of the query's own failures.
constexpr const char* kTextCreateRequestFailed = "创建请求命令失败！";
constexpr const char* kTextAddRequestFailed = "增加请求命令失败！";
constexpr const char* kTextRequestBroken = "请求命令发生异常错误！";
constexpr const char* kTextVersionQuery = "查询版本信息";

// 0 when the server answered with success (answer fields 7, 8, 9 and 14 and
// the path of the next answer line in the record); -2 when it refused in
// trading hours; -1 for any other failure. A failure writes its reason
// into the error buffer and leaves the record as it was. The host's
// "_DoFunction" may pump messages and so re-enter the caller before it
// returns: the caller keeps other work off the record meanwhile.
int QueryVersionInfo(UpdateRecord& record, char* pszError, int nErrorSize, int nCmdWord2,
                     int nCmdWord1);
