// The bounded wait for the mutex: a rival that never lets go costs a
// client the bound and no more; one that ended holding it costs nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "notice/ServiceMessage.h"
#include "notice/UpgradeService.h"
#include "tests/notice/ErrorBuffer.h"
#include "tests/notice/HandleCount.h"
#include "tests/notice/InstalledService.h"
#include "tests/notice/MutexProbe.h"
#include "tests/notice/RivalHolder.h"

namespace {

constexpr DWORD kMarginMs = 2000;
// The system's wait may end a clock tick before the bound.
constexpr DWORD kTickMs = 50;

bool AllBytesAre(const void* p, size_t n, uint8_t b)
{
    auto* pBytes = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
        if (pBytes[i] != b)
            return false;
    return true;
}

TEST(MutexWait, ARivalHoldingTheMutexPastTheBoundTimesTheNoticeOut)
{
    ServiceOptions options;
    options.bOwnMapping = true;
    InstalledService service(options);
    ASSERT_TRUE(service.Start());
    ScopedHandle mapping(OpenFileMappingA(FILE_MAP_WRITE, FALSE, kUpgradeServiceMappingName));
    ASSERT_TRUE(mapping);
    ScopedView view(MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof(ServiceMessage)));
    ASSERT_TRUE(view);
    std::memset(view.Get(), 0xAB, sizeof(ServiceMessage));
    ScopedHandle mutex(CreateMutexA(nullptr, FALSE, kUpgradeServiceMutexName));
    ASSERT_TRUE(mutex);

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
    EXPECT_TRUE(AllBytesAre(view.Get(), sizeof(ServiceMessage), 0xAB));
    EXPECT_TRUE(service.LogLines().empty());
    EXPECT_EQ(ProbeMutex(mutex.Get()), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(rival.ReleaseUntouched());
    EXPECT_EQ(ProbeMutex(mutex.Get()), static_cast<DWORD>(WAIT_OBJECT_0));
}

TEST(MutexWait, AMutexAbandonedByItsHolderCountsAsAcquired)
{
    InstalledService service;
    ASSERT_TRUE(service.Start());
    // Keeps the abandoned mutex in existence after its holder has gone.
    ScopedHandle mutex(CreateMutexA(nullptr, FALSE, kUpgradeServiceMutexName));
    ASSERT_TRUE(mutex);
    RivalHolder rival;
    ASSERT_TRUE(rival.Abandon());

    ErrorBuffer error;
    DWORD dwStart = GetTickCount();
    EXPECT_EQ(NotifyUpgradeService(GetCurrentProcessId(), error.Get(), error.Size()), 1)
        << error.Text();
    EXPECT_LT(GetTickCount() - dwStart, kUpgradeServiceMutexWait);
    EXPECT_TRUE(error.Untouched());

    auto entries = service.LogEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].dwProcessId, GetCurrentProcessId());
    // Released, and no longer marked abandoned.
    EXPECT_EQ(ProbeMutex(mutex.Get()), static_cast<DWORD>(WAIT_OBJECT_0));
}

}  // namespace
