// The bounded wait for the mutex: a rival that never lets go costs a
// client the bound and no more; one that ended holding it costs nothing.
#include <gtest/gtest.h>

#include "contract/ServiceMessage.h"
#include "host/instruments/InstalledService.h"
#include "notice/UpgradeService.h"
#include "tests/notice/ErrorBuffer.h"
#include "tests/notice/MappedMessage.h"
#include "tests/notice/RivalHolder.h"
#include "tests/notice/RunningService.h"
#include "tests/support/HandleCount.h"

namespace {

constexpr DWORD kMarginMs = 2000;
// The system's wait may end a clock tick before the bound.
constexpr DWORD kTickMs = 50;

using MutexWait = RunningServiceTest;

TEST_F(MutexWait, ARivalHoldingTheMutexPastTheBoundTimesTheNoticeOut)
{
    ASSERT_NO_FATAL_FAILURE(StartService(OwningTheMapping()));
    MappedMessage mapped;
    ASSERT_TRUE(mapped.Open());
    mapped.Fill(0xAB);

    RivalHolder rival;
    ASSERT_TRUE(rival.Hold());
    int nBefore = CountOwnHandles();
    for (int i = 0; i < 2; ++i) {
        ErrorBuffer error;
        DWORD dwStart = GetTickCount();
        EXPECT_EQ(NotifyUpgradeService(GetCurrentProcessId(), error.Get(), error.Size()), 0);
        DWORD dwElapsed = GetTickCount() - dwStart;
        EXPECT_EQ(error.Text(), "Wait UpgradeServiceMutex Timeout !");
        EXPECT_GE(dwElapsed, kUpgradeServiceMutexWait - kTickMs);
        EXPECT_LE(dwElapsed, kUpgradeServiceMutexWait + kMarginMs);
    }
    int nAfter = CountOwnHandles();
    ASSERT_GE(nBefore, 0);
    EXPECT_EQ(nAfter, nBefore);

    // Nothing written, nothing sent, and the rival's ownership as it was.
    EXPECT_TRUE(mapped.AllBytesAre(0xAB));
    EXPECT_TRUE(service->LogLines().empty());
    EXPECT_EQ(MutexState(), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(rival.ReleaseUntouched());
    EXPECT_EQ(MutexState(), static_cast<DWORD>(WAIT_OBJECT_0));
}

TEST_F(MutexWait, AMutexAbandonedByItsHolderCountsAsAcquired)
{
    // The fixture's handle keeps the abandoned mutex in existence after its
    // holder has gone.
    ASSERT_NO_FATAL_FAILURE(StartService());
    RivalHolder rival;
    ASSERT_TRUE(rival.Abandon());

    ErrorBuffer error;
    DWORD dwStart = GetTickCount();
    EXPECT_EQ(NotifyUpgradeService(GetCurrentProcessId(), error.Get(), error.Size()), 1)
        << error.Text();
    EXPECT_LT(GetTickCount() - dwStart, kUpgradeServiceMutexWait);
    EXPECT_TRUE(error.Untouched());

    auto entries = service->LogEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].dwProcessId, GetCurrentProcessId());
    // Released, and no longer marked abandoned.
    EXPECT_EQ(MutexState(), static_cast<DWORD>(WAIT_OBJECT_0));
}

}   // namespace
