// Another process that takes the upgrade service's mutex.
//
//   MutexHolder.exe hold <held event> <release event>
//       takes the mutex, signals held, keeps it until the release event,
//       then checks that it still owns it exactly once and releases it
//   MutexHolder.exe abandon <held event>
//       takes the mutex, signals held and ends without releasing it
//
// Exit codes: 0 done, 2 bad arguments, 3 no mutex or events, 4 the
// ownership was not as this process left it.
#include <windows.h>

#include <string>

#include "base/KernelHandles.h"
#include "contract/ServiceMessage.h"

namespace {
constexpr DWORD kReleaseWaitMs = 60000;

// Still ours, exactly once: one more take, then two releases succeed and a
// third is refused.
bool OwnedExactlyOnce(HANDLE hMutex)
{
    if (WaitForSingleObject(hMutex, 0) != WAIT_OBJECT_0)
        return false;
    bool bFirst = ReleaseMutex(hMutex);
    bool bSecond = ReleaseMutex(hMutex);
    bool bThird = ReleaseMutex(hMutex);
    return bFirst && bSecond && !bThird && GetLastError() == ERROR_NOT_OWNER;
}
}   // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "hold" && argc == 4) || (mode == "abandon" && argc == 3)))
        return 2;

    ScopedHandle mutex(CreateMutexA(nullptr, FALSE, kUpgradeServiceMutexName));
    ScopedHandle held(OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]));
    if (!mutex || !held || WaitForSingleObject(mutex.Get(), kReleaseWaitMs) != WAIT_OBJECT_0)
        return 3;
    SetEvent(held.Get());
    if (mode == "abandon")
        ExitProcess(0);

    ScopedHandle release(OpenEventA(SYNCHRONIZE, FALSE, argv[3]));
    if (!release || WaitForSingleObject(release.Get(), kReleaseWaitMs) != WAIT_OBJECT_0)
        return 3;
    return OwnedExactlyOnce(mutex.Get()) ? 0 : 4;
}
