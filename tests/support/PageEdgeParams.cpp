#include "tests/support/PageEdgeParams.h"

#include <windows.h>

#include <cstring>

PageEdgeParams::PageEdgeParams(const std::vector<std::string>& texts, int nUnterminated, char cFill)
{
    const int nSlots = static_cast<int>(texts.size());
    const DWORD nBlock = ParamBlock::BytesFor(nSlots);
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const DWORD nPage = info.dwPageSize;
    const DWORD nReadable = (nBlock + nPage - 1) / nPage * nPage;
    m_pPages = VirtualAlloc(nullptr, nReadable + nPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!m_pPages)
        return;
    char* pBase = static_cast<char*>(m_pPages);
    DWORD dwOld = 0;
    if (!VirtualProtect(pBase + nReadable, nPage, PAGE_NOACCESS, &dwOld))
        return;
    auto* pBlock = reinterpret_cast<ParamBlock*>(pBase + nReadable - nBlock);
    pBlock->nCapacity = nSlots;
    pBlock->nCount = nSlots;
    for (int i = 0; i < nSlots; ++i) {
        char* pSlot = pBlock->Slot(i);
        if (i == nUnterminated) {
            std::memset(pSlot, cFill, ParamBlock::kSlotSize);
        } else {
            std::memset(pSlot, 0, ParamBlock::kSlotSize);
            std::memcpy(pSlot, texts[i].data(), texts[i].size());
        }
    }
    m_list.m_pBlock = pBlock;
}

PageEdgeParams::~PageEdgeParams()
{
    // The block is this object's, not the list's to free.
    m_list.m_pBlock = nullptr;
    if (m_pPages)
        VirtualFree(m_pPages, 0, MEM_RELEASE);
}
