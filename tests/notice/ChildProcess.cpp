/*
 * Starts a program, then answers from its process handle, so a successful Start() must come before
 * the other calls.
 */
#include "tests/notice/ChildProcess.h"

#include "host/sim/ExecutableDirectory.h"

bool ChildProcess::Start(const std::string& program, const std::string& arguments)
{
    // The quotes keep a folder with spaces in one piece.
    std::string commandLine = "\"" + ExecutableDirectory() + "\\" + program + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return false;
    // Only the process handle is kept; it stays valid after the child ends.
    CloseHandle(info.hThread);
    m_process.Reset(info.hProcess);
    m_dwId = info.dwProcessId;
    return true;
}

bool ChildProcess::Wait(DWORD dwMilliseconds) const
{
    return WaitForSingleObject(m_process.Get(), dwMilliseconds) == WAIT_OBJECT_0;
}

DWORD ChildProcess::ExitCode() const
{
    DWORD dwCode = STILL_ACTIVE;
    GetExitCodeProcess(m_process.Get(), &dwCode);
    return dwCode;
}

double ChildProcess::LifetimeMs() const
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(m_process.Get(), &created, &exited, &kernel, &user))
        return -1;
    // FILETIME counts 100 ns units: 25,000,000 ticks are 2500 ms. The exit time is defined only
    // once the child has ended.
    auto ticks = [](const FILETIME& t) {
        return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(exited) - ticks(created)) / 10000.0;
}
