#include "tests/notice/MutexProbe.h"

#include "contract/ServiceMessage.h"

namespace {
struct Probe {
    HANDLE hMutex;
    DWORD dwResult;
};

DWORD WINAPI ProbeThread(LPVOID pParam)
{
    auto* pProbe = static_cast<Probe*>(pParam);
    pProbe->dwResult = WaitForSingleObject(pProbe->hMutex, 0);
    if (pProbe->dwResult == WAIT_OBJECT_0 || pProbe->dwResult == WAIT_ABANDONED)
        ReleaseMutex(pProbe->hMutex);
    return 0;
}
}   // namespace

DWORD ProbeMutex(HANDLE hMutex)
{
    Probe probe = {hMutex, WAIT_FAILED};
    ScopedHandle thread(CreateThread(nullptr, 0, ProbeThread, &probe, 0, nullptr));
    if (!thread || WaitForSingleObject(thread.Get(), 10000) != WAIT_OBJECT_0)
        return WAIT_FAILED;
    return probe.dwResult;
}

ScopedHandle WatchUpgradeServiceMutex()
{
    return ScopedHandle(CreateMutexA(nullptr, FALSE, kUpgradeServiceMutexName));
}
