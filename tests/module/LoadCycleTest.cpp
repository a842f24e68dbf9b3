// The module loaded, linked, its notice created, shown and hidden, and the
// module unloaded again, many times in one process, as a host that loads
// its modules on demand does: each cycle leaves nothing behind. What the
// first cycles set up once for the process (the system's own caches) is
// not counted; from then on every counter stays where it was.
#include <gtest/gtest.h>

#include "afx/TempMaps.h"
#include "host/sim/HostSession.h"
#include "host/sim/MainFrame.h"
#include "host/sim/NoticeHost.h"
#include "tests/afx/WindowTestKit.h"
#include "tests/support/ProcessCounters.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kWarmUpCycles = 20;
constexpr int kCountedCycles = 480;

// Counts of objects stay exactly where they were. The heap and the
// committed memory move a little with the system's own bookkeeping, but
// nothing that grows with the cycles may stay: less than a byte of heap a
// cycle, and committed memory within one allocation granule (64 KiB).
constexpr long long kHeapNoise = kCountedCycles;
constexpr long long kCommittedNoise = 64 * 1024;

void ExpectNothingLeft(const ProcessCounters& before, const ProcessCounters& after)
{
    ASSERT_GE(before.nHandles, 0) << "the handle table cannot be read";
    ASSERT_GE(before.nGdiObjects, 0) << "the GDI handle table cannot be read";
    std::string growth = DescribeGrowth(before, after, kCountedCycles);
    std::printf("over %d load cycles:\n%s", kCountedCycles, growth.c_str());
    EXPECT_EQ(after.nGdiObjects, before.nGdiObjects) << growth;
    EXPECT_EQ(after.nWindows, before.nWindows) << growth;
    EXPECT_EQ(after.nHandles, before.nHandles) << growth;
    EXPECT_EQ(after.nFirstFreeTls, before.nFirstFreeTls) << growth;
    long long nHeap = static_cast<long long>(after.nHeapBytes) -
                      static_cast<long long>(before.nHeapBytes);
    long long nCommitted = static_cast<long long>(after.nCommitted) -
                           static_cast<long long>(before.nCommitted);
    EXPECT_LT(nHeap, kHeapNoise) << growth;
    EXPECT_LE(nCommitted, kCommittedNoise) << growth;
}

void Cycle(HostSession& session, CHostMainFrame& frame)
{
    NoticeHost host;
    ASSERT_TRUE(host.Start()) << host.Error();
    ASSERT_EQ(host.CreateNotice(&frame).nResult, 1);
    ASSERT_NE(host.NoticeWindow(), nullptr);
    ASSERT_EQ(host.MoveNotice(100, 80, 600, 420).nResult, 1);
    ASSERT_EQ(host.ShowNotice().nResult, 1);
    ASSERT_EQ(host.HideNotice().nResult, 1);
    host.Stop();
    PumpPending();
    // What a host's idle time does: the temporary window objects go.
    AfxDeleteTempMaps();
    ASSERT_TRUE(session.Allocator().Clean());
}

TEST(LoadCycle, EveryLoadOfTheModuleLeavesNothingBehind)
{
    HostSession session;
    CHostMainFrame frame;
    ASSERT_TRUE(frame.CreateFrame("Host", 0, 0, 800, 600));
    for (int i = 0; i < kWarmUpCycles; ++i)
        ASSERT_NO_FATAL_FAILURE(Cycle(session, frame)) << "cycle " << i + 1;
    ProcessCounters before = CountProcess();
    for (int i = 0; i < kCountedCycles; ++i)
        ASSERT_NO_FATAL_FAILURE(Cycle(session, frame)) << "cycle " << kWarmUpCycles + i + 1;
    ExpectNothingLeft(before, CountProcess());
    frame.DestroyWindow();
}

// The class library stays loaded in a host; a copy of it under a name of
// its own is a library of its own, loaded and unloaded like any other. A
// suite of its own: it runs with the rest, beside the module's cycles.
TEST(ClassLibraryLoadCycle, EveryLoadOfTheClassLibraryLeavesNothingBehind)
{
    TempFolder folder;
    ASSERT_TRUE(folder.CopyBuilt("afx.dll", "afx-cycled.dll"));
    std::string path = folder.File("afx-cycled.dll");
    auto cycle = [&path] {
        HMODULE hLibrary = LoadLibraryA(path.c_str());
        ASSERT_NE(hLibrary, nullptr) << "error " << GetLastError();
        ASSERT_NE(hLibrary, GetModuleHandleA("afx.dll")) << "a library of its own";
        FreeLibrary(hLibrary);
    };
    for (int i = 0; i < kWarmUpCycles; ++i)
        ASSERT_NO_FATAL_FAILURE(cycle());
    ProcessCounters before = CountProcess();
    for (int i = 0; i < kCountedCycles; ++i)
        ASSERT_NO_FATAL_FAILURE(cycle());
    ExpectNothingLeft(before, CountProcess());
}

}   // namespace
