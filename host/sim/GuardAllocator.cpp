/*
 * Hands out memory with guard bytes on both sides and keeps books on it, so that overruns, double
 * frees and leaks show up in the counts. Live blocks are mapped from address to size, and freed
 * addresses are remembered to tell a second free from an unknown one. Callers only see the address
 * behind the front guard.
 */
#include "host/sim/GuardAllocator.h"

#include <windows.h>

#include <cstring>

GuardAllocator::~GuardAllocator()
{
    // Blocks never freed are released here without a guard check.
    for (const auto& block : m_live)
        Release(reinterpret_cast<uint8_t*>(block.first));
}

void* GuardAllocator::Allocate(size_t nSize)
{
    // A countdown of 3 lets two calls through, refuses the third and then stays off at 0.
    if (m_nRefuseCountdown > 0 && --m_nRefuseCountdown == 0) {
        ++m_counts.nRefusals;
        return nullptr;
    }
    auto* pRaw = static_cast<uint8_t*>(GlobalAlloc(GMEM_FIXED, nSize + 2 * kGuardSize));
    if (!pRaw) {
        ++m_counts.nRefusals;
        return nullptr;
    }
    uint8_t* pUser = pRaw + kGuardSize;
    std::memset(pRaw, kGuardByte, kGuardSize);
    std::memset(pUser, kFreshByte, nSize);
    std::memset(pUser + nSize, kGuardByte, kGuardSize);
    m_live[Key(pUser)] = nSize;
    // The heap may hand out an address again, which must then no longer count as freed.
    m_freed.erase(Key(pUser));
    ++m_counts.nAllocations;
    return pUser;
}

bool GuardAllocator::Free(void* p)
{
    auto it = m_live.find(Key(p));
    if (it == m_live.end()) {
        if (m_freed.count(Key(p)))
            ++m_counts.nDoubleFrees;
        else
            ++m_counts.nUnknownFrees;
        return false;
    }
    auto* pUser = static_cast<uint8_t*>(p);
    // Damage is counted, yet the block is still freed and the call succeeds.
    if (!GuardsIntact(pUser, it->second))
        ++m_counts.nGuardViolations;
    m_live.erase(it);
    m_freed.insert(Key(p));
    Release(pUser);
    ++m_counts.nFrees;
    return true;
}

size_t GuardAllocator::SizeOf(const void* p) const
{
    auto it = m_live.find(Key(p));
    return it == m_live.end() ? 0 : it->second;
}

size_t GuardAllocator::LiveBytes() const
{
    size_t nBytes = 0;
    for (const auto& block : m_live)
        nBytes += block.second;
    return nBytes;
}

int GuardAllocator::DamagedLiveBlocks() const
{
    int nDamaged = 0;
    for (const auto& block : m_live)
        nDamaged += !GuardsIntact(reinterpret_cast<const uint8_t*>(block.first), block.second);
    return nDamaged;
}

// Refused allocations do not count against the result, but a block still live does.
bool GuardAllocator::Clean() const
{
    return m_live.empty() && m_counts.nUnknownFrees == 0 && m_counts.nDoubleFrees == 0 &&
           m_counts.nGuardViolations == 0;
}

bool GuardAllocator::GuardsIntact(const uint8_t* pUser, size_t nSize)
{
    for (size_t i = 0; i < kGuardSize; ++i) {
        // Both guards are checked outward from the block: for 16 bytes, the first step reads
        // offsets -1 and 16.
        if (pUser[-1 - static_cast<ptrdiff_t>(i)] != kGuardByte || pUser[nSize + i] != kGuardByte)
            return false;
    }
    return true;
}

void GuardAllocator::Release(uint8_t* pUser)
{
    GlobalFree(pUser - kGuardSize);
}
