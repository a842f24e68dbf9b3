#include "contract/ParamList.h"

#include <cstdio>
#include <cstring>

CParamList::CParamList(int nGrowBy)
    // A step below 1 would leave a full block without room for the next text.
    : m_pBlock(nullptr), m_nGrowBy(nGrowBy >= 1 ? nGrowBy : 1)
{
}

CParamList::~CParamList()
{
    if (m_pBlock) {
        FreeBlock(m_pBlock);
        m_pBlock = nullptr;
    }
}

// The block and its capacity stay for reuse.
void CParamList::RemoveAll()
{
    if (m_pBlock)
        m_pBlock->nCount = 0;
}

BOOL CParamList::AddString(const char* psz)
{
    if (!psz)
        psz = "";
    size_t nLength = std::strlen(psz);
    if (nLength > static_cast<size_t>(ParamBlock::kMaxText))
        return FALSE;

    if (!m_pBlock) {
        ParamBlock* pFirst = AllocBlock(ParamBlock::BytesFor(m_nGrowBy));
        if (!pFirst)
            return FALSE;
        pFirst->nCount = 0;
        pFirst->nCapacity = m_nGrowBy;
        m_pBlock = pFirst;
    }

    if (m_pBlock->nCount == m_pBlock->nCapacity) {
        int nNewCapacity = m_pBlock->nCapacity + m_nGrowBy;
        ParamBlock* pGrown = AllocBlock(ParamBlock::BytesFor(nNewCapacity));
        if (!pGrown)
            return FALSE;   // the old block and its texts stay
        pGrown->nCapacity = nNewCapacity;
        pGrown->nCount = m_pBlock->nCount;
        // Slot by slot, whole: a block that another module filled may hold
        // a slot without a terminator.
        for (int i = 0; i < m_pBlock->nCount; ++i)
            std::memcpy(pGrown->Slot(i), m_pBlock->Slot(i), ParamBlock::kSlotSize);
        FreeBlock(m_pBlock);
        m_pBlock = pGrown;
    }

    std::memcpy(m_pBlock->Slot(m_pBlock->nCount), psz, nLength + 1);
    ++m_pBlock->nCount;
    return TRUE;
}

BOOL CParamList::AddLong(long nValue)
{
    char szText[16];
    std::snprintf(szText, sizeof szText, "%ld", nValue);
    return AddString(szText);
}

const char* CParamList::GetAt(int nIndex) const
{
    if (!m_pBlock || m_pBlock->nCount == 0 || nIndex < 0 || nIndex >= m_pBlock->nCount)
        return nullptr;
    return m_pBlock->Slot(nIndex);
}

const char* CParamList::GetTerminatedAt(int nIndex) const
{
    const char* pszText = GetAt(nIndex);
    if (!pszText || !std::memchr(pszText, '\0', ParamBlock::kSlotSize))
        return nullptr;
    return pszText;
}

int CParamList::GetCount() const
{
    return m_pBlock ? m_pBlock->nCount : 0;
}

ParamBlock* CParamList::AllocBlock(DWORD nBytes)
{
    // GPTR memory is fixed, so its handle is the pointer itself and FreeBlock can pass it straight
    // back.
    return static_cast<ParamBlock*>(GlobalAlloc(GPTR, nBytes));
}

BOOL CParamList::FreeBlock(ParamBlock* pBlock)
{
    return GlobalFree(pBlock) == nullptr ? TRUE : FALSE;
}
