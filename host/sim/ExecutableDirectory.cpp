#include "host/sim/ExecutableDirectory.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

// The longest path the wide calls take; the ANSI ones stop at MAX_PATH.
constexpr DWORD kLongestPath = 32768;
// A folder leaves room for a file name of 8.3 characters under MAX_PATH,
// as the system's own folder calls require.
constexpr size_t kLongestFolder = MAX_PATH - 13;

std::string ModuleFileName()
{
    std::vector<char> path(kLongestPath);
    DWORD n = GetModuleFileNameA(nullptr, path.data(), kLongestPath);
    // Zero means failure and the full buffer size means a cut path; both give an empty string.
    return std::string(path.data(), n < kLongestPath ? n : 0);
}

}   // namespace

std::string ExecutableDirectory()
{
    std::string path = ModuleFileName();
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string ExecutableDirectoryProblem()
{
    std::string path = ModuleFileName();
    if (path.empty())
        return "cannot tell the folder of HostClient.exe (GetModuleFileName failed)";
    return ExecutableFolderProblem(ExecutableDirectory());
}

std::string ExecutableFolderProblem(const std::string& folder)
{
    if (folder.size() <= kLongestFolder)
        return std::string();
    return "HostClient.exe lies in a folder of " + std::to_string(folder.size()) +
           " characters, more than the " + std::to_string(kLongestFolder) +
           " that a folder can have for the files beside it (Ostvane.dll, the tool, the service) "
           "to be opened: " +
           folder + " (move the build to a shorter folder)";
}

std::string FullPath(const std::string& path)
{
    std::string given = path;
    // "/x/y" becomes "Z:\x\y"; a path starting with two slashes is left alone, as it may name a
    // network share.
    if (given.size() > 1 && given[0] == '/' && given[1] != '/') {
        given = "Z:" + given;
        std::replace(given.begin(), given.end(), '/', '\\');
    }
    std::vector<char> full(kLongestPath);
    DWORD n = GetFullPathNameA(given.c_str(), kLongestPath, full.data(), nullptr);
    // A result of the buffer's size or more means it did not fit. The fallback keeps the drive
    // letter added above.
    return n && n < kLongestPath ? std::string(full.data()) : given;
}
