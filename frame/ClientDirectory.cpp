#include "frame/ClientDirectory.h"

#include <shlwapi.h>

DWORD GetClientDirectory(DWORD nSize, char* pszBuffer)
{
    if (!pszBuffer || nSize == 0)
        return 0;
    DWORD nLength = GetModuleFileNameA(nullptr, pszBuffer, nSize);
    // A path truncated to the buffer may come back without its terminator.
    pszBuffer[nSize - 1] = '\0';
    if (nLength == 0)
        pszBuffer[0] = '\0';
    PathRemoveFileSpecA(pszBuffer);
    return nLength;
}
