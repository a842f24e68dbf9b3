#include "host/sim/FrameWindowModule.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

#include "contract/ErrorText.h"
#include "contract/ParamList.h"

int FrameWindowModule::Call(const char* pszFunction, CParamList* pParams, char* pReply, int nValue,
                            char* pszError, int nErrorSize)
{
    if (IsFunction(pszFunction, "_SelectMenuItem"))
        return SelectMenuItem(pParams, pszError, nErrorSize);
    if (IsFunction(pszFunction, "_AllocGlobalMemory"))
        return AllocGlobalMemory(pReply, nValue, pszError, nErrorSize);
    if (IsFunction(pszFunction, "_FreeGlobalMemory"))
        return FreeGlobalMemory(pReply, pszError, nErrorSize);
    CopyErrorText("主框架不支持此功能！", pszError, nErrorSize);
    return 0;
}

int FrameWindowModule::SelectMenuItem(CParamList* pParams, char* pszError, int nErrorSize)
{
    // A missing list and a missing first parameter are refused alike, and nothing is recorded.
    const char* pszItem = pParams ? pParams->GetAt(0) : nullptr;
    if (!pszItem) {
        CopyErrorText(kTextNeedOneParam, pszError, nErrorSize);
        return 0;
    }
    m_selected.emplace_back(pszItem);
    return 1;
}

int FrameWindowModule::AllocGlobalMemory(char* pReply, int nSize, char* pszError, int nErrorSize)
{
    if (!pReply || nSize <= 0) {
        CopyErrorText("内存申请参数错误！", pszError, nErrorSize);
        return 0;
    }
    void* pBlock = m_allocator.Allocate(static_cast<size_t>(nSize));
    if (!pBlock) {
        CopyErrorText("内存不足！", pszError, nErrorSize);
        // Either way the reply stays untouched and the error text is set, so a caller sees the
        // refusal only by checking the address.
        return m_bRefusalClaimsSuccess ? 1 : 0;
    }
    // nSize is the size of the block wanted, not of the reply, which must have room for four
    // bytes.
    DWORD nAddress = static_cast<DWORD>(reinterpret_cast<uintptr_t>(pBlock));
    std::memcpy(pReply, &nAddress, sizeof nAddress);
    return 1;
}

int FrameWindowModule::FreeGlobalMemory(char* pReply, char* pszError, int nErrorSize)
{
    DWORD nAddress = 0;
    // Without a reply the address stays 0, which is never a live block, so the release fails and
    // is counted as unknown.
    if (pReply)
        std::memcpy(&nAddress, pReply, sizeof nAddress);
    if (!m_allocator.Free(reinterpret_cast<void*>(static_cast<uintptr_t>(nAddress)))) {
        CopyErrorText("释放的内存不是本模块分配的！", pszError, nErrorSize);
        return 0;
    }
    return 1;
}
