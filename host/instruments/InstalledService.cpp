#include "host/instruments/InstalledService.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "contract/ServiceMessage.h"
#include "host/sim/ExecutableDirectory.h"

namespace {

// This limit applies to each wait separately, so a stop followed by a removal can take about twice
// as long.
constexpr DWORD kStateWaitMs = 15000;

std::string FreshLogPath()
{
    static int nInstall = 0;
    char szTemp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, szTemp);
    std::string path = std::string(szTemp) + "upgrade-service-" +
                       std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++nInstall) +
                       ".log";
    DeleteFileA(path.c_str());
    return path;
}

bool WaitForServiceState(SC_HANDLE hService, DWORD dwState)
{
    DWORD dwStart = GetTickCount();
    SERVICE_STATUS status = {};
    while (QueryServiceStatus(hService, &status)) {
        if (status.dwCurrentState == dwState)
            return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 0x20, or 32 ms.
        if (GetTickCount() - dwStart > kStateWaitMs)
            return false;
        Sleep(20);
    }
    return false;
}

bool StopService(SC_HANDLE hService)
{
    SERVICE_STATUS_PROCESS process = {};
    DWORD nNeeded = 0;
    if (!QueryServiceStatusEx(hService, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&process),
                              sizeof process, &nNeeded))
        return false;
    // A service whose process the manager has ended itself keeps showing
    // its last state; there is nothing left to stop.
    if (process.dwCurrentState == SERVICE_STOPPED || process.dwProcessId == 0)
        return true;
    SERVICE_STATUS status = {};
    // The result is not checked because the state decides: a service that is already stopping may
    // refuse the control and still reach SERVICE_STOPPED in time.
    ControlService(hService, SERVICE_CONTROL_STOP, &status);
    return WaitForServiceState(hService, SERVICE_STOPPED);
}

// Deletion completes once the last handle to the service is closed.
bool WaitUntilGone(SC_HANDLE hManager)
{
    DWORD dwStart = GetTickCount();
    for (;;) {
        ScopedServiceHandle service(
            OpenServiceA(hManager, kUpgradeServiceName, SERVICE_QUERY_STATUS));
        if (!service && GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST)
            return true;
        if (GetTickCount() - dwStart > kStateWaitMs)
            return false;
        Sleep(20);
    }
}

}   // namespace

bool ParseServiceLogLine(const std::string& line, ServiceLogEntry& entry)
{
    unsigned long nControl = 0, nPid = 0;
    unsigned nCode = 0;
    char szReserved[16] = {};
    char szMapping[16] = {};
    char szExpected[128];
    if (std::sscanf(line.c_str(), "control=%lu code=%u pid=%lu reserved=%15s", &nControl, &nCode,
                    &nPid, szReserved) == 4) {
        std::snprintf(szExpected, sizeof szExpected, "control=%lu code=%u pid=%lu reserved=%s",
                      nControl, nCode, nPid, szReserved);
        entry = ServiceLogEntry{nControl, true, nCode, nPid, std::string(szReserved) == "zero"};
        return line == szExpected &&
               (std::string(szReserved) == "zero" || std::string(szReserved) == "nonzero");
    }
    if (std::sscanf(line.c_str(), "control=%lu mapping=%15s", &nControl, szMapping) == 2) {
        std::snprintf(szExpected, sizeof szExpected, "control=%lu mapping=%s", nControl, szMapping);
        entry = ServiceLogEntry{nControl, false, 0, 0, false};
        return line == szExpected;
    }
    return false;
}

bool RemoveUpgradeService()
{
    ScopedServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager)
        return false;
    {
        ScopedServiceHandle service(
            OpenServiceA(manager.Get(), kUpgradeServiceName, SERVICE_ALL_ACCESS));
        if (!service)
            return GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST;
        StopService(service.Get());
        DeleteService(service.Get());
    }
    return WaitUntilGone(manager.Get());
}

InstalledService::InstalledService(ServiceOptions options)
    : m_logPath(options.logPath.empty() ? FreshLogPath() : options.logPath),
      m_bKeepLog(!options.logPath.empty())
{
    // A log that is given starts empty too: it holds this service's lines.
    if (m_bKeepLog)
        DeleteFileA(m_logPath.c_str());
    if (!RemoveUpgradeService())
        return;
    m_manager.Reset(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!m_manager)
        return;
    std::string binaryPath = "\"" + ExecutableDirectory() + "\\UpgradeService.exe\" --log \"" +
                             m_logPath + "\"";
    if (options.bOwnMapping)
        binaryPath += " --own-mapping";
    if (options.bIgnoreStop)
        binaryPath += " --ignore-stop";
    m_service.Reset(CreateServiceA(m_manager.Get(), kUpgradeServiceName, kUpgradeServiceName,
                                   SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
                                   SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE, binaryPath.c_str(),
                                   nullptr, nullptr, nullptr, nullptr, nullptr));
}

InstalledService::~InstalledService()
{
    if (m_service) {
        StopService(m_service.Get());
        DeleteService(m_service.Get());
        // The object's own handle must be closed before the wait, or the service could not
        // disappear. The log is deleted last, when the service should no longer hold it open.
        m_service.Reset();
        WaitUntilGone(m_manager.Get());
    }
    if (!m_bKeepLog)
        DeleteFileA(m_logPath.c_str());
}

bool InstalledService::Start()
{
    // StartServiceA returns before the service is up, hence the wait for the running state.
    if (!m_service || !StartServiceA(m_service.Get(), 0, nullptr))
        return false;
    return WaitForState(SERVICE_RUNNING);
}

bool InstalledService::Stop()
{
    return m_service && StopService(m_service.Get());
}

bool InstalledService::RequestStop()
{
    SERVICE_STATUS status = {};
    return m_service && ControlService(m_service.Get(), SERVICE_CONTROL_STOP, &status);
}

DWORD InstalledService::State() const
{
    SERVICE_STATUS status = {};
    // 0 is free to mean "unknown" because the service states start at 1.
    if (!m_service || !QueryServiceStatus(m_service.Get(), &status))
        return 0;
    return status.dwCurrentState;
}

bool InstalledService::WaitForState(DWORD dwState) const
{
    return WaitForServiceState(m_service.Get(), dwState);
}

std::vector<std::string> InstalledService::LogLines() const
{
    std::ifstream file(m_logPath, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> lines;
    std::string content = text.str();
    size_t nStart = 0;
    while (nStart < content.size()) {
        // The file is read in binary so that "\r\n" arrives intact. "a\r\nb" gives "a" and "b",
        // while "a\r\n" gives only "a"; a log that cannot be opened gives no lines.
        size_t nEnd = content.find("\r\n", nStart);
        if (nEnd == std::string::npos) {
            lines.push_back(content.substr(nStart));
            break;
        }
        lines.push_back(content.substr(nStart, nEnd - nStart));
        nStart = nEnd + 2;
    }
    return lines;
}

std::vector<ServiceLogEntry> InstalledService::LogEntries() const
{
    std::vector<ServiceLogEntry> entries;
    for (const std::string& line : LogLines()) {
        ServiceLogEntry entry;
        if (ParseServiceLogLine(line, entry))
            entries.push_back(entry);
    }
    return entries;
}
