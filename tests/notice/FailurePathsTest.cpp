// The notice's early failures: each stops before the service is woken,
// leaves no handle open and the mutex free.
#include <gtest/gtest.h>

#include "contract/ServiceMessage.h"
#include "host/instruments/InstalledService.h"
#include "notice/UpgradeService.h"
#include "tests/notice/AddressSpace.h"
#include "tests/notice/ErrorBuffer.h"
#include "tests/notice/MutexProbe.h"
#include "tests/notice/RepeatedNotice.h"
#include "tests/notice/RunningService.h"
#include "tests/support/HandleCount.h"

namespace {

// Enough repeats to make a leak plain: one handle lost per call would show as a growth of fifty.
constexpr int kCalls = 50;

using FailurePaths = RunningServiceTest;

TEST_F(FailurePaths, ANameHeldByAnotherKindOfObjectStopsTheNotice)
{
    struct Case {
        const char* pszTakenName;
        const char* pszText;
    } const cases[] = {
        {kUpgradeServiceMutexName, "CreateMutex or OpenMutex Failure !"},
        {kUpgradeServiceMappingName, "Create UpgradeService MappingFile Failure !"},
    };
    // The mutex is made, or cannot be, case by case.
    ASSERT_NO_FATAL_FAILURE(StartService({}, ServiceMutex::kLeftAlone));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTakenName);
        // Events, mutexes and file mappings share one namespace, so while this event holds the
        // name, creating a mutex or mapping under it fails.
        ScopedHandle squatter(CreateEventA(nullptr, TRUE, FALSE, c.pszTakenName));
        ASSERT_TRUE(squatter);
        // Null where the mutex cannot exist.
        ScopedHandle caseMutex = WatchUpgradeServiceMutex();

        RepeatedNotice outcome = RepeatNotice(kCalls);
        EXPECT_EQ(outcome.nResult, 0);
        EXPECT_EQ(outcome.text, c.pszText);
        ASSERT_TRUE(outcome.bCounted);
        EXPECT_EQ(outcome.nHandleGrowth, 0);
        // This compares addresses, not text, which works because the table row was filled from the
        // same constant.
        EXPECT_EQ(static_cast<bool>(caseMutex), c.pszTakenName != kUpgradeServiceMutexName);
        if (caseMutex) {
            // The notice took the mutex before it failed on the mapping, so the probe gets it only
            // if every call released it.
            EXPECT_EQ(ProbeMutex(caseMutex.Get()), static_cast<DWORD>(WAIT_OBJECT_0));
        }
    }
    EXPECT_TRUE(service->LogLines().empty());
}

TEST_F(FailurePaths, NoRoomForTheViewClosesTheMappingAndReleasesTheMutex)
{
    ASSERT_NO_FATAL_FAILURE(StartService());

    // Both handle counts are taken outside the block below, while there is address space to work
    // with.
    int nBefore = CountOwnHandles();
    int nResults = 0;
    ErrorBuffer error;
    size_t nReserved = 0;
    {
        // Nothing here may allocate: the address space is gone.
        AddressSpaceFiller filler;
        nReserved = filler.ReservedBytes();
        // Results are only summed here and checked after the filler is gone, because a failing
        // gtest check builds its message on the heap. A sum of 0 means that no call succeeded.
        for (int i = 0; i < kCalls; ++i)
            nResults += NotifyUpgradeService(GetCurrentProcessId(), error.Get(), error.Size());
    }
    int nAfter = CountOwnHandles();

    EXPECT_GT(nReserved, 0u);
    EXPECT_EQ(nResults, 0);
    EXPECT_EQ(error.Text(), "MapViewOfFile Failure !");
    ASSERT_GE(nBefore, 0);
    EXPECT_EQ(nAfter, nBefore);
    EXPECT_EQ(MutexState(), static_cast<DWORD>(WAIT_OBJECT_0));
    // A named mapping disappears with its last handle, so opening it by name must fail once each
    // call has closed its own.
    ScopedHandle mapping(OpenFileMappingA(FILE_MAP_READ, FALSE, kUpgradeServiceMappingName));
    EXPECT_FALSE(mapping) << "the mapping was left open";
    EXPECT_TRUE(service->LogLines().empty());
}

}   // namespace
