#include "tests/support/HandleCount.h"

#include <windows.h>
#include <winternl.h>

#include <vector>

namespace {

constexpr ULONG kSystemHandleInformation = 16;
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);

struct HandleEntry {
    ULONG nOwnerPid;
    BYTE nObjectType;
    BYTE nFlags;
    USHORT wHandleValue;
    PVOID pObject;
    ULONG nAccess;
};

// One entry is declared, but nCount of them follow in the buffer, so the table is read through a
// pointer and not copied.
struct HandleTable {
    ULONG nCount;
    HandleEntry entries[1];
};

using QuerySystemInformation = NTSTATUS(NTAPI*)(ULONG, PVOID, ULONG, PULONG);

}   // namespace

int CountOwnHandles()
{
    auto pfnQuery = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!pfnQuery)
        return -1;
    std::vector<char> buffer(1 << 16);
    NTSTATUS status;
    ULONG nNeeded = 0;
    while ((status = pfnQuery(kSystemHandleInformation, buffer.data(),
                              static_cast<ULONG>(buffer.size()), &nNeeded)) == kInfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        return -1;
    auto* pTable = reinterpret_cast<const HandleTable*>(buffer.data());
    int n = 0;
    for (ULONG i = 0; i < pTable->nCount; ++i)
        n += pTable->entries[i].nOwnerPid == GetCurrentProcessId();
    return n;
}
