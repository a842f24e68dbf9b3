/*
 * Finds the module that holds this function by the function's own address, so a library gets its
 * own folder and not that of the executable.
 */
#include "peers/BesideLibrary.h"

#include <windows.h>

std::string BesideLibrary(const char* pszName)
{
    HMODULE hSelf = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&BesideLibrary), &hSelf);
    char szPath[MAX_PATH] = {};
    DWORD nLength = GetModuleFileNameA(hSelf, szPath, MAX_PATH);
    // A path that fills the buffer may be cut and counts as empty; the bare name is then returned.
    std::string path(szPath, nLength < MAX_PATH ? nLength : 0);
    return path.substr(0, path.find_last_of('\\') + 1) + pszName;
}
