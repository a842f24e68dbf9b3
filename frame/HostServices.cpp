#include "frame/HostServices.h"

#include <windows.h>

#include "contract/DecimalText.h"
#include "frame/ModuleFrame.h"

namespace {

constexpr const char* kFrameWindow = "_FrameWindow";
constexpr const char* kMainProgram = "_MainProgram";
constexpr const char* kGlobalData = "_GlobalData";
constexpr const char* kCommunication = "_Communication";

// Records to be filled travel as the decimal text of their 32-bit address.
void AddAddress(CParamList& params, const void* p)
{
    params.AddLong(AddressValue(p));
}

// A call whose only parameter is the address of a record to fill.
int FillAtAddress(const char* pszModule, const char* pszFunction, void* pRecord)
{
    CParamList params(kParamGrowBy);
    AddAddress(params, pRecord);
    return DoDataTransfer(pszModule, pszFunction, &params, nullptr, 0, nullptr, 0);
}

}   // namespace

void* AllocGlobalMemory(int nSize)
{
    CParamList params(kParamGrowBy);
    // The cell is what counts: a host that reports success without writing
    // an address has given no memory.
    DWORD nAddress = 0;
    DoDataTransfer(kFrameWindow, "_AllocGlobalMemory", &params, reinterpret_cast<char*>(&nAddress),
                   nSize, nullptr, 0);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(nAddress));
}

int FreeGlobalMemory(void* pBlock)
{
    CParamList params(kParamGrowBy);
    DWORD nAddress = static_cast<DWORD>(reinterpret_cast<uintptr_t>(pBlock));
    return DoDataTransfer(kFrameWindow, "_FreeGlobalMemory", &params,
                          reinterpret_cast<char*>(&nAddress), 0, nullptr, 0);
}

char* GetLocalMacAddress(char* pszBuffer, int nSize)
{
    if (!pszBuffer || nSize <= 0)
        return pszBuffer;
    pszBuffer[0] = '\0';
    CParamList params(kParamGrowBy);
    DoDataTransfer(kCommunication, "_GetLocalMacAddress", &params, pszBuffer, nSize, nullptr, 0);
    // The text is appended to a request line later: it must be
    // null-terminated within the buffer.
    pszBuffer[nSize - 1] = '\0';
    return pszBuffer;
}

int32_t MakeRequestNo()
{
    CParamList params(kParamGrowBy);
    int32_t nNumber = 0;
    DoDataTransfer(kCommunication, "_MakeRequestNo", &params, reinterpret_cast<char*>(&nNumber),
                   sizeof nNumber, nullptr, 0);
    return nNumber;
}

int GetLoginInfo(void* pLoginInfo)
{
    return FillAtAddress(kGlobalData, "_GetLoginInfo", pLoginInfo);
}

int GetUpdateData(void* pUpdateRecord)
{
    return FillAtAddress(kMainProgram, "_GetUpdateData", pUpdateRecord);
}

int SelectMenuItem(const char* pszItem)
{
    CParamList params(kParamGrowBy);
    params.AddString(pszItem);
    return DoDataTransfer(kFrameWindow, "_SelectMenuItem", &params, nullptr, 0, nullptr, 0);
}

int DoFunction(void* pCommand, char* pszError, int nErrorSize)
{
    CParamList params(kParamGrowBy);
    AddAddress(params, pCommand);
    return DoDataTransfer(kCommunication, "_DoFunction", &params, nullptr, 0, pszError, nErrorSize);
}
