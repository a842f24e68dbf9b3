#include "query/RequestHolder.h"

#include <cstring>

#include "base/TextCopy.h"
#include "frame/HostServices.h"
#include "query/RequestText.h"

namespace {

// Takes the items off a chain one at a time, the head moving on first.
void FreeChainAt(RequestItem*& pHead)
{
    while (pHead) {
        RequestItem* pItem = pHead;
        pHead = pItem->pNext;
        FreeGlobalMemory(pItem);
    }
}

}   // namespace

int RequestHolder::Create(int32_t nCmdWord1, int32_t nCmdWord2, const char* pszCmdText1,
                          const char* pszCmdText2, uint16_t wCmdFlag, int32_t nCmdWord3)
{
    Release();
    m_pCommand = static_cast<RequestCommand*>(AllocGlobalMemory(sizeof(RequestCommand)));
    if (!m_pCommand)
        return 0;
    // The zeroed chain heads and count matter: adding looks for a null head, and freeing walks
    // both chains.
    std::memset(m_pCommand, 0, sizeof(RequestCommand));
    m_pCommand->nCmdWord1 = nCmdWord1;
    m_pCommand->nCmdWord2 = nCmdWord2;
    CopyCut(m_pCommand->szCmdText1, pszCmdText1);
    CopyCut(m_pCommand->szCmdText2, pszCmdText2);
    m_pCommand->wCmdFlag = wCmdFlag;
    m_pCommand->nCmdWord3 = nCmdWord3;
    return 1;
}

int32_t RequestHolder::AddRequestItem(const CParamList& params, int32_t nSwitch)
{
    if (!m_pCommand)
        return 0;
    auto* pItem = static_cast<RequestItem*>(AllocGlobalMemory(sizeof(RequestItem)));
    if (!pItem)
        return 0;
    std::memset(pItem, 0, sizeof(RequestItem));
    pItem->nItemWord1 = 1;
    pItem->nItemWord2 = 1;
    // The flag is the switch inverted: 0 gives 1, any other value gives 0.
    pItem->nItemFlag = nSwitch == 0 ? 1 : 0;

    int32_t nRequestNo = BuildRequestLine(params, pItem->szText, sizeof pItem->szText);
    // The item is not linked yet, so freeing it leaves the chain and the count as they were.
    if (nRequestNo == 0) {
        FreeGlobalMemory(pItem);
        return 0;
    }

    if (!m_pCommand->pRequest) {
        m_pCommand->pRequest = pItem;
    } else {
        RequestItem* pLast = m_pCommand->pRequest;
        while (pLast->pNext)
            pLast = pLast->pNext;
        pLast->pNext = pItem;
        pItem->pPrev = pLast;
    }
    ++m_pCommand->nRequestCount;
    return nRequestNo;
}

// Ownership passes to the caller, and a later Release finds nothing to free.
RequestCommand* RequestHolder::Detach()
{
    RequestCommand* pCommand = m_pCommand;
    m_pCommand = nullptr;
    return pCommand;
}

void RequestHolder::Release()
{
    FreeRequestCommand(m_pCommand);
    m_pCommand = nullptr;
}

// The pointer is passed by value: the caller's own copy is not cleared and must not be used again.
void RequestHolder::FreeItemChain(RequestItem* pFirst)
{
    FreeChainAt(pFirst);
}

void RequestHolder::FreeRequestCommand(RequestCommand* pCommand)
{
    if (!pCommand)
        return;
    // The chains go first, because their heads are stored in the command itself.
    FreeChainAt(pCommand->pRequest);
    FreeChainAt(pCommand->pAnswer);
    FreeGlobalMemory(pCommand);
}
