#include "tests/host/demo/HostClientRun.h"

#include "base/KernelHandles.h"
#include "host/sim/ExecutableDirectory.h"
#include "peers/BrenmoorRecord.h"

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
        bCopied = bCopied && CopyBuilt(std::string("scenarios\\") + found.cFileName, to);
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);
    return bCopied;
}

}  // namespace

HostClientRun::HostClientRun()
{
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
    if (!scenario.empty())
        arguments += " --scenario " + scenario;
    return RunWith(arguments);
}

HostClientOutcome HostClientRun::RunWith(const std::string& arguments) const
{
    HostClientOutcome outcome;
    if (m_hostFolder.empty())
        return outcome;
    std::string outputPath = m_folder.File("output.txt");
    {
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
        HANDLE hOutput = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                     &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hOutput == INVALID_HANDLE_VALUE)
            return outcome;
        ScopedHandle output(hOutput);
        std::string commandLine = "\"" + m_hostFolder + "\\HostClient.exe\" " + arguments;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = output.Get();
        startup.hStdError = output.Get();
        PROCESS_INFORMATION info = {};
        if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                            m_folder.Path().c_str(), &startup, &info))
            return outcome;
        ScopedHandle process(info.hProcess);
        ScopedHandle thread(info.hThread);
        outcome.dwProcessId = info.dwProcessId;
        outcome.bRan = WaitForSingleObject(process.Get(), kRunWaitMs) == WAIT_OBJECT_0;
        if (!outcome.bRan)
            TerminateProcess(process.Get(), 99);
        GetExitCodeProcess(process.Get(), &outcome.dwExitCode);
    }
    ReadFileBytes(outputPath, &outcome.output);
    return outcome;
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t nStart = 0;
    while (nStart < text.size()) {
        size_t nEnd = text.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = text.size();
        std::string line = text.substr(nStart, nEnd - nStart);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        nStart = nEnd + 1;
    }
    return lines;
}
