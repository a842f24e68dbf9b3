// The call shape of the module bus, shared by every module and the host:
// seven 32-bit arguments, WINAPI, an integer result (0 = failed).
#pragma once

#include <windows.h>

class CParamList;

typedef int(WINAPI* DataTransferProc)(const char* pszModule, const char* pszFunction,
                                      CParamList* pParams, char* pReply, int nValue,
                                      char* pszError, int nErrorSize);

static_assert(sizeof(DataTransferProc) == 4, "bus entry points are 32-bit addresses");
