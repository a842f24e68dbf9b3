/*
 * Installs and starts the service for a test and, if asked, keeps a mutex handle for later probes.
 */
#include "tests/notice/RunningService.h"

#include "contract/ServiceMessage.h"
#include "tests/notice/MutexProbe.h"

void RunningServiceTest::StartService(ServiceOptions options, ServiceMutex mutexUse)
{
    service = std::make_unique<InstalledService>(options);
    // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(service->IsInstalled());
    ASSERT_TRUE(service->Start());
    if (mutexUse == ServiceMutex::kWatched) {
        // As WatchUpgradeServiceMutex opens it, into the fixture's holder.
        mutex.Reset(CreateMutexA(nullptr, FALSE, kUpgradeServiceMutexName));
        ASSERT_TRUE(mutex);
    }
}

DWORD RunningServiceTest::MutexState() const
{
    return ProbeMutex(mutex.Get());
}
