// The host's share of a call through the real module: the time spent inside
// the host's entry points (the record's fill, the login, the query's
// answer) is the host's work, which the benchmarks take off the module's
// figures and show beside them.
#pragma once

#include <windows.h>

#include <cstring>

#include "bench/BenchClock.h"
#include "contract/BusEntry.h"
#include "contract/UpdateRecord.h"
#include "host/sim/RecordAddress.h"

// Seconds spent inside the host's entry points so far.
inline double g_dHostSeconds = 0;
// The module's update record, as the host was last asked to fill it.
inline UpdateRecord* g_pHostFilledRecord = nullptr;

// The host's entry point pfnHost, timed into g_dHostSeconds; the module is
// linked to these in its place.
template <DataTransferProc pfnHost>
int WINAPI TimedHostEntry(const char* pszModule, const char* pszFunction, CParamList* pParams,
                          char* pReply, int nValue, char* pszError, int nErrorSize)
{
    const double dStart = Seconds();
    const int nResult = pfnHost(pszModule, pszFunction, pParams, pReply, nValue, pszError,
                                nErrorSize);
    if (std::strcmp(pszFunction, "_GetUpdateData") == 0)
        g_pHostFilledRecord = RecordAddressIn<UpdateRecord>(pParams);
    g_dHostSeconds += Seconds() - dStart;
    return nResult;
}
