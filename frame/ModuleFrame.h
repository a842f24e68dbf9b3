// The module's spine: the bus entry points, their routing, and the module's
// own functions behind its key.
#pragma once

#include "contract/BusEntry.h"
#include "contract/ErrorText.h"
#include "contract/ParamList.h"
#include "frame/ClientDirectory.h"
#include "frame/HostLink.h"
#include "frame/ModuleRegistration.h"

// A call for another module before the host has linked this one.
constexpr const char* kTextNotLinked = "没有与接口模块建立连接！";
// A call that failed inside the module for a reason of its own (memory ran
// out): the entry answers 0 with this rather than end the client.
constexpr const char* kTextInternalError = "升级模块内部错误！";
// A re-entrant "_CreateWindow", sent while a call out of the notice runs
// (the version query of a showing, the upgrade tool): a new window would be
// filled and shown in the middle of it. The host sends the command again
// once the call is over.
constexpr const char* kTextNoticeBusy = "升级提示正在等待调用返回，现在不能创建窗口！";

extern "C" {
// Exported as ordinals 1 and 2.
int WINAPI DoDataTransfer(const char* pszModule, const char* pszFunction, CParamList* pParams,
                          char* pReply, int nValue, char* pszError, int nErrorSize);
int WINAPI SADoDataTransfer(const char* pszModule, const char* pszFunction, CParamList* pParams,
                            char* pReply, int nValue, char* pszError, int nErrorSize);
}

// "_CreateDllLink": keeps the host's entry points, answers with the key.
int LinkHost(CParamList* pParams, char* pReply, char* pszError, int nErrorSize);

// The functions answered under the module's own key (the window commands).
int ModuleDoDataTransfer(const char* pszFunction, CParamList* pParams, char* pReply, int nValue,
                         char* pszError, int nErrorSize);
// The module offers nothing on the second entry point.
int ModuleSADoDataTransfer(const char* pszFunction, CParamList* pParams, char* pReply, int nValue,
                           char* pszError, int nErrorSize);

// Exact, case-sensitive comparison of two bus names; a null name matches none.
bool SameBusName(const char* pszA, const char* pszB);
