// The host's allocator: it must see every misuse that the tests rely on it
// to find.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "host/sim/GuardAllocator.h"

namespace {

// Each test builds a GuardAllocator of its own, takes blocks from it, uses or misuses them, and
// then reads what it noticed: the live blocks and bytes, the counters in Counts, and the verdict
// of Clean. Clean is false while a block is still live and after a counted misuse, so a test has
// to free all its blocks before it expects true. A refused allocation does not spoil the verdict.
TEST(GuardAllocator, HandsOutFreshBlocksItKnowsAndTakesThemBack)
{
    GuardAllocator allocator;
    auto* p = static_cast<uint8_t*>(allocator.Allocate(40));
    auto* q = static_cast<uint8_t*>(allocator.Allocate(1528));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(p[i], GuardAllocator::kFreshByte) << "not zeroed: callers must clear it";
    std::memset(p, 0, 40);
    std::memset(q, 0, 1528);
    EXPECT_TRUE(allocator.IsLive(p));
    EXPECT_EQ(allocator.SizeOf(q), 1528u);
    // A block is known by its start address alone; one byte further in, the size is 0, the answer
    // for a stranger.
    EXPECT_EQ(allocator.SizeOf(p + 1), 0u);
    EXPECT_EQ(allocator.LiveBlocks(), 2u);
    // 40 + 1528: the guard bytes around the blocks are not counted.
    EXPECT_EQ(allocator.LiveBytes(), 1568u);
    EXPECT_FALSE(allocator.Clean());

    EXPECT_TRUE(allocator.Free(p));
    EXPECT_TRUE(allocator.Free(q));
    EXPECT_EQ(allocator.Counts().nAllocations, 2);
    EXPECT_EQ(allocator.Counts().nFrees, 2);
    EXPECT_TRUE(allocator.Clean());
}

TEST(GuardAllocator, NoticesEveryKindOfMisuse)
{
    // The formatter would write "uint8_t * p" here.
    // clang-format off
    using Misuse = void (*)(GuardAllocator&, uint8_t* p);   // p: a live block of 100 bytes
    // clang-format on
    struct Case {
        const char* pszName;
        Misuse misuse;
        int nUnknown, nDouble, nGuard;
        // True where the guard is already overwritten before the free. The bad frees leave it
        // false, for they write nothing.
        bool bDamagedWhileLive;
    } const cases[] = {
        {"free of an address never handed out",
         [](GuardAllocator& a, uint8_t*) {
             uint8_t local[8];
             EXPECT_FALSE(a.Free(local));
         },
         1, 0, 0, false},
        {"free of an address inside a block",
         [](GuardAllocator& a, uint8_t* p) { EXPECT_FALSE(a.Free(p + 8)); }, 1, 0, 0, false},
        {"second free",
         [](GuardAllocator& a, uint8_t* p) {
             EXPECT_TRUE(a.Free(p));
             EXPECT_FALSE(a.Free(p));
         },
         0, 1, 0, false},
        {"write one byte past the end", [](GuardAllocator&, uint8_t* p) { p[100] = 0; }, 0, 0, 1,
         true},
        {"write one byte before the start", [](GuardAllocator&, uint8_t* p) { p[-1] = 0; }, 0, 0, 1,
         true},
        {"write at the far end of the guard",
         [](GuardAllocator&, uint8_t* p) { p[100 + GuardAllocator::kGuardSize - 1] = 0; }, 0, 0, 1,
         true},
    };
    for (const Case& c : cases) {
        GuardAllocator allocator;
        auto* p = static_cast<uint8_t*>(allocator.Allocate(100));
        ASSERT_NE(p, nullptr);
        c.misuse(allocator, p);
        EXPECT_EQ(allocator.DamagedLiveBlocks() == 1, c.bDamagedWhileLive) << c.pszName;
        // The second-free row has given p back already, and another Free here would raise its
        // double count to 2. In the other rows p is still live, and freeing it succeeds even with
        // a damaged guard.
        if (allocator.IsLive(p)) {
            EXPECT_TRUE(allocator.Free(p)) << c.pszName;
        }
        EXPECT_EQ(allocator.Counts().nUnknownFrees, c.nUnknown) << c.pszName;
        EXPECT_EQ(allocator.Counts().nDoubleFrees, c.nDouble) << c.pszName;
        EXPECT_EQ(allocator.Counts().nGuardViolations, c.nGuard) << c.pszName;
        EXPECT_EQ(allocator.LiveBlocks(), 0u) << c.pszName;
        EXPECT_FALSE(allocator.Clean()) << c.pszName;
    }
}

// An address that was freed once must be forgotten as freed when it is handed out again; otherwise
// the rightful Free at the end would count as a double one and Clean would be false.
TEST(GuardAllocator, ABlockHandedOutAgainIsNoLongerADoubleFree)
{
    GuardAllocator allocator;
    void* p = allocator.Allocate(64);
    ASSERT_TRUE(allocator.Free(p));
    // Allocate until the address comes back (the system reuses it quickly).
    void* pAgain = nullptr;
    for (int i = 0; i < 64 && pAgain != p; ++i) {
        pAgain = allocator.Allocate(64);
        // The block at the old address is kept, since the last Free needs it live.
        if (pAgain != p)
            allocator.Free(pAgain);
    }
    ASSERT_EQ(pAgain, p) << "the address was not handed out again";
    EXPECT_TRUE(allocator.Free(p));
    EXPECT_TRUE(allocator.Clean());
}

TEST(GuardAllocator, RefusesTheNthAllocationOnlyAndCountsIt)
{
    for (int n : {1, 2, 4}) {
        GuardAllocator allocator;
        allocator.RefuseAllocation(n);
        void* blocks[6];
        for (int i = 0; i < 6; ++i) {
            blocks[i] = allocator.Allocate(16);
            // With n = 4, the calls 1 to 3, 5 and 6 succeed, which makes one refusal and five
            // allocations.
            EXPECT_EQ(blocks[i] == nullptr, i + 1 == n) << "allocation " << i + 1 << " of " << n;
        }
        EXPECT_EQ(allocator.Counts().nRefusals, 1);
        EXPECT_EQ(allocator.Counts().nAllocations, 5);
        for (void* p : blocks)
            if (p)
                allocator.Free(p);
        EXPECT_TRUE(allocator.Clean());
    }
}

}   // namespace
