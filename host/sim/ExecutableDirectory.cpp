#include "host/sim/ExecutableDirectory.h"

#include <windows.h>

std::string ExecutableDirectory()
{
    char szPath[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::string path(szPath, n < MAX_PATH ? n : 0);
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string FullPath(const std::string& path)
{
    char szFull[MAX_PATH] = {};
    DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, szFull, nullptr);
    return n && n < MAX_PATH ? std::string(szFull) : path;
}
