#include "tests/notice/AddressSpace.h"

#include <windows.h>

#include "base/KernelHandles.h"

namespace {
constexpr size_t kMostPieces = 65536;
}

AddressSpaceFiller::AddressSpaceFiller()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    // No allocation of ours once the space is gone.
    m_reserved.reserve(kMostPieces);
    m_views.reserve(kMostPieces);

    // The system's own allocator finds what is free, in large pieces first.
    size_t nSize = size_t(1) << 30;
    while (nSize >= info.dwAllocationGranularity && m_reserved.size() < kMostPieces) {
        void* pBlock = VirtualAlloc(nullptr, nSize, MEM_RESERVE, PAGE_NOACCESS);
        if (pBlock) {
            m_reserved.push_back(pBlock);
            m_nBytes += nSize;
        } else {
            nSize /= 2;
        }
    }

    // A view needs only page alignment: views of one page take the pieces
    // that are too small or unaligned for an allocation.
    ScopedHandle page(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY | SEC_COMMIT,
                                         0, info.dwPageSize, nullptr));
    while (page && m_views.size() < kMostPieces) {
        void* pView = MapViewOfFile(page.Get(), FILE_MAP_READ, 0, 0, 0);
        if (!pView)
            break;
        m_views.push_back(pView);
        m_nBytes += info.dwPageSize;
    }
}

AddressSpaceFiller::~AddressSpaceFiller()
{
    for (void* pView : m_views)
        UnmapViewOfFile(pView);
    for (void* pBlock : m_reserved)
        VirtualFree(pBlock, 0, MEM_RELEASE);
}
