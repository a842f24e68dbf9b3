// The call shape of the module bus, shared by every module and the host:
// seven 32-bit arguments, WINAPI, an integer result (0 = failed). Every
// module exports two entry points of this shape, DoDataTransfer (ordinal 1)
// and SADoDataTransfer (ordinal 2).
#pragma once

#include <windows.h>

class CParamList;

typedef int(WINAPI* DataTransferProc)(const char* pszModule, const char* pszFunction,
                                      CParamList* pParams, char* pReply, int nValue, char* pszError,
                                      int nErrorSize);

static_assert(sizeof(DataTransferProc) == 4, "bus entry points are 32-bit addresses");
