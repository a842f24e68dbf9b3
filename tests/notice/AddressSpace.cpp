#include "tests/notice/AddressSpace.h"

#include <windows.h>

#include <cstdint>

AddressSpaceFiller::AddressSpaceFiller()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const uintptr_t nGranularity = info.dwAllocationGranularity;
    m_reserved.reserve(4096);   // no allocation of ours once the space is gone

    auto p = reinterpret_cast<uintptr_t>(info.lpMinimumApplicationAddress);
    const auto pEnd = reinterpret_cast<uintptr_t>(info.lpMaximumApplicationAddress);
    MEMORY_BASIC_INFORMATION region;
    while (p < pEnd && m_reserved.size() < m_reserved.capacity() &&
           VirtualQuery(reinterpret_cast<void*>(p), &region, sizeof region)) {
        uintptr_t nBase = reinterpret_cast<uintptr_t>(region.BaseAddress);
        uintptr_t nNext = nBase + region.RegionSize;
        if (region.State == MEM_FREE) {
            uintptr_t nStart = (nBase + nGranularity - 1) & ~(nGranularity - 1);
            if (nStart < nNext) {
                void* pBlock = VirtualAlloc(reinterpret_cast<void*>(nStart), nNext - nStart,
                                            MEM_RESERVE, PAGE_NOACCESS);
                if (pBlock) {
                    m_reserved.push_back(pBlock);
                    m_nBytes += nNext - nStart;
                }
            }
        }
        p = nNext;
    }
}

AddressSpaceFiller::~AddressSpaceFiller()
{
    for (void* pBlock : m_reserved)
        VirtualFree(pBlock, 0, MEM_RELEASE);
}
