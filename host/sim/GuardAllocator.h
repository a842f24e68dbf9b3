// The host's memory for the modules: it knows every live block, puts a
// guard region on each side of it and checks both when the block is freed,
// notices frees of unknown or already freed addresses, and can be told to
// refuse an allocation. Tests read its counters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>

class GuardAllocator {
public:
    static constexpr size_t kGuardSize = 16;
    static constexpr uint8_t kGuardByte = 0xFD;
    // New blocks are not zeroed: whoever needs zeros must write them.
    static constexpr uint8_t kFreshByte = 0xCD;

    struct Counters {
        int nAllocations = 0;       // blocks handed out
        int nRefusals = 0;          // allocations refused (told to, or no memory)
        int nFrees = 0;             // live blocks given back
        int nUnknownFrees = 0;      // addresses this allocator never handed out
        int nDoubleFrees = 0;       // addresses given back a second time
        int nGuardViolations = 0;   // freed blocks whose guard regions were written
    };

    GuardAllocator() = default;
    ~GuardAllocator();
    GuardAllocator(const GuardAllocator&) = delete;
    GuardAllocator& operator=(const GuardAllocator&) = delete;

    // A block of nSize bytes, or null when refused.
    void* Allocate(size_t nSize);
    // True when p was a live block; it is released either way only then.
    bool Free(void* p);

    // The n-th allocation from now is refused (1: the next one); 0: none.
    void RefuseAllocation(int n) { m_nRefuseCountdown = n; }

    bool IsLive(const void* p) const { return m_live.count(Key(p)) != 0; }
    // The size a live block was asked for; 0 for anything else.
    size_t SizeOf(const void* p) const;
    size_t LiveBlocks() const { return m_live.size(); }
    size_t LiveBytes() const;
    // Live blocks whose guard regions have been written so far.
    int DamagedLiveBlocks() const;

    const Counters& Counts() const { return m_counts; }
    // Everything balanced: nothing live, no bad free, no guard written.
    bool Clean() const;

private:
    static uintptr_t Key(const void* p) { return reinterpret_cast<uintptr_t>(p); }
    static bool GuardsIntact(const uint8_t* pUser, size_t nSize);
    static void Release(uint8_t* pUser);

    std::map<uintptr_t, size_t> m_live;   // user address -> size
    std::set<uintptr_t> m_freed;          // given back and not handed out again
    Counters m_counts;
    int m_nRefuseCountdown = 0;
};
