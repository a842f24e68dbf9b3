#include "notice/UpgradeToolLaunch.h"

#include <cstdio>
#include <cstring>

#include "contract/ErrorText.h"
#include "frame/ClientDirectory.h"

namespace {

constexpr UINT kGbkCodePage = 936;
constexpr int kMessageSize = 1024;
constexpr int kPathSize = 260;

// The tool library for one launch; whatever path leaves the launch, the
// library does not stay loaded.
class ToolLibrary {
public:
    explicit ToolLibrary(const char* pszPath) : m_hModule(LoadLibraryA(pszPath)) {}
    ~ToolLibrary() { Free(); }
    ToolLibrary(const ToolLibrary&) = delete;
    ToolLibrary& operator=(const ToolLibrary&) = delete;

    bool IsLoaded() const { return m_hModule != nullptr; }

    StartUpgradeProc Entry() const
    {
        // The pointer is good only while the library stays loaded, so Free must come after the
        // last call through it.
        return reinterpret_cast<StartUpgradeProc>(
            reinterpret_cast<void*>(GetProcAddress(m_hModule, kToolEntryName)));
    }

    void Free()
    {
        if (m_hModule)
            FreeLibrary(m_hModule);
        // Cleared so that the destructor, which runs after an explicit Free as well, does not
        // release the library twice.
        m_hModule = nullptr;
    }

private:
    HMODULE m_hModule;
};

// The format must hold exactly one %s, which takes the file name. The result is always false, so a
// caller can return it directly.
bool ReportToolFailure(const char* pszFormat, const char* pszFileName, char* pszError,
                       int nErrorSize)
{
    char szMessage[kMessageSize] = {};
    std::snprintf(szMessage, sizeof szMessage, pszFormat, pszFileName);
    CopyErrorText(szMessage, pszError, nErrorSize);
    return false;
}

}   // namespace

void UseForwardSlashes(char* pszPath, size_t nWidth)
{
    if (!pszPath)
        return;
    char* const pEnd = pszPath + nWidth;
    for (char* p = pszPath; p < pEnd && *p; ++p) {
        if (IsDBCSLeadByteEx(kGbkCodePage, static_cast<BYTE>(*p))) {
            if (p + 1 == pEnd || !p[1])
                break;
            ++p;
        } else if (*p == '\\') {
            *p = '/';
        }
    }
}

bool FormatToolPath(const char* pszDirectory, const char* pszFileName, char* pszPath, int nPathSize)
{
    if (!pszPath || nPathSize <= 0)
        return false;
    pszPath[0] = '\0';
    if (!pszDirectory || !*pszDirectory)
        return false;
    int nLength = std::snprintf(pszPath, static_cast<size_t>(nPathSize), "%s\\%s", pszDirectory,
                                pszFileName);
    if (nLength < 0 || nLength >= nPathSize) {
        pszPath[0] = '\0';
        return false;
    }
    return true;
}

bool StartUpgradeTool(const char* pszSystemName, const char* pszToolArg2, const char* pszToolArg3,
                      const char* pszToolArg4, const char* pszToolArg5, const char* pszUpgradePath,
                      int iToolArg8, const char* pszToolArg9, const char* pszToolArg10,
                      const char* pszToolArg11, char* pszError, int nErrorSize)
{
    char szFileName[kPathSize] = {};
    char szDirectory[kPathSize] = {};
    char szPath[kPathSize] = {};
    std::snprintf(szFileName, sizeof szFileName, "%s", kToolFileName);

    // An executable path that did not fit leaves a wrong directory behind.
    DWORD nExeLength = GetClientDirectory(sizeof szDirectory, szDirectory);
    if (nExeLength == 0 || nExeLength >= sizeof szDirectory ||
        !FormatToolPath(szDirectory, szFileName, szPath, sizeof szPath))
        return ReportToolFailure(kTextToolLoadFailed, szFileName, pszError, nErrorSize);

    // Only ever the full path: a bare name would let the search path choose.
    ToolLibrary library(szPath);
    if (!library.IsLoaded())
        return ReportToolFailure(kTextToolLoadFailed, szFileName, pszError, nErrorSize);

    StartUpgradeProc pfnStartUpgrade = library.Entry();
    if (!pfnStartUpgrade) {
        library.Free();
        return ReportToolFailure(kTextToolEntryMissing, szFileName, pszError, nErrorSize);
    }

    int nResult = pfnStartUpgrade(pszSystemName, pszToolArg2, pszToolArg3, pszToolArg4, pszToolArg5,
                                  kToolExtensions, pszUpgradePath, iToolArg8, pszToolArg9,
                                  pszToolArg10, pszToolArg11, pszError, nErrorSize);
    library.Free();
    return (nResult & 0xFF) != 0;
}
