#include "tests/host/demo/HostClientRun.h"

#include "host/sim/ExecutableDirectory.h"

namespace {

constexpr DWORD kRunWaitMs = 120000;

const char* const kHostFiles[] = {"HostClient.exe", "Ostvane.dll", "afx.dll", "Brenmoor.dll",
                                  "UpgradeService.exe"};

bool CopyBuilt(const std::string& name, const std::string& to)
{
    return CopyFileA((ExecutableDirectory() + "\\" + name).c_str(), (to + "\\" + name).c_str(),
                     TRUE) != FALSE;
}

bool CopyHost(const std::string& to)
{
    // CopyFileA creates no folders, so both must be made before the first copy.
    if (!CreateDirectoryA(to.c_str(), nullptr) ||
        !CreateDirectoryA((to + "\\scenarios").c_str(), nullptr))
        return false;
    for (const char* pszName : kHostFiles) {
        if (!CopyBuilt(pszName, to))
            return false;
    }
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA((ExecutableDirectory() + "\\scenarios\\*.ini").c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    bool bCopied = true;
    do {
        // The prefix serves source and target alike; after one failure && skips further copies,
        // but the loop still reaches FindClose.
        bCopied = bCopied && CopyBuilt(std::string("scenarios\\") + found.cFileName, to);
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);
    return bCopied;
}

}   // namespace

HostClientRun::HostClientRun()
{
    // CreateDirectoryA makes one level at a time, so the parent comes first.
    CreateDirectoryA(m_folder.File("Config").c_str(), nullptr);
    CreateDirectoryA(m_folder.File("Config\\Common").c_str(), nullptr);
    if (CopyHost(m_folder.File("host")))
        m_hostFolder = m_folder.File("host");
}

std::string HostClientRun::VersionStateFile() const
{
    return m_folder.File("Config\\Common\\AutoUpGrade.ini");
}

HostClientOutcome HostClientRun::Run(const std::string& scenario) const
{
    std::string arguments = "--picture \"" + PicturePath() + "\" --service-log \"" +
                            ServiceLogPath() + "\"";
    // Added unquoted: a caller whose path has spaces must quote it.
    if (!scenario.empty())
        arguments += " --scenario " + scenario;
    return RunWith(arguments);
}

HostClientOutcome HostClientRun::RunWith(const std::string& arguments) const
{
    if (m_hostFolder.empty())
        return HostClientOutcome();
    return RunProgram("\"" + m_hostFolder + "\\HostClient.exe\" " + arguments, m_folder.Path(),
                      m_folder.File("output.txt"), kRunWaitMs);
}
