// A stand-in for the local upgrade service "_UpgradeService": a Win32
// service that, for each user-defined control, reads the client's message
// from the shared mapping and appends what it found to a log.
//
// Command line (the service's binary path):
//   UpgradeService.exe --log <file> [--own-mapping] [--ignore-stop]
//     --log          the log file, one line per control:
//                    "control=129 code=129 pid=1234 reserved=zero", or
//                    "control=129 mapping=none" when no message was there
//     --own-mapping  create the mapping at start and hold it while running,
//                    before any client does
//     --ignore-stop  take a stop request and go on running, as a hung
//                    service does; the service manager then refuses it
//                    any further control
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/KernelHandles.h"
#include "contract/ServiceMessage.h"
#include "peers/ServiceLog.h"

namespace {

struct Options {
    std::string logPath;
    bool bOwnMapping = false;
    bool bIgnoreStop = false;
};

Options g_options;
std::unique_ptr<ServiceLog> g_pLog;
SERVICE_STATUS_HANDLE g_hStatus = nullptr;
SERVICE_STATUS g_status = {};
ScopedHandle g_stopEvent;

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--log" && i + 1 < argc)
            options.logPath = argv[++i];
        else if (arg == "--own-mapping")
            options.bOwnMapping = true;
        else if (arg == "--ignore-stop")
            options.bIgnoreStop = true;
        else
            return false;
    }
    return !options.logPath.empty();
}

void ReportState(DWORD dwState, DWORD dwExitCode = NO_ERROR)
{
    g_status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    g_status.dwCurrentState = dwState;
    g_status.dwControlsAccepted = dwState == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP : 0;
    g_status.dwWin32ExitCode = dwExitCode;
    g_status.dwWaitHint = dwState == SERVICE_RUNNING || dwState == SERVICE_STOPPED ? 0 : 3000;
    SetServiceStatus(g_hStatus, &g_status);
}

// What the client left in the mapping, read while the client still holds it
// open (it waits for this handler to return).
std::string DescribeMessage(DWORD dwControl)
{
    std::string line = "control=" + std::to_string(dwControl);
    ScopedHandle mapping(OpenFileMappingA(FILE_MAP_READ, FALSE, kUpgradeServiceMappingName));
    if (!mapping)
        return line + " mapping=none";
    ScopedView view(MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, sizeof(ServiceMessage)));
    if (!view)
        return line + " mapping=unreadable";
    ServiceMessage message;
    std::memcpy(&message, view.Get(), sizeof message);

    bool bReservedZero = message.wReserved == 0;
    for (uint8_t b : message.byReserved)
        bReservedZero = bReservedZero && b == 0;
    return line + " code=" + std::to_string(message.wCode) +
           " pid=" + std::to_string(message.dwProcessId) +
           " reserved=" + (bReservedZero ? "zero" : "nonzero");
}

DWORD WINAPI Handler(DWORD dwControl, DWORD, LPVOID, LPVOID)
{
    switch (dwControl) {
    case SERVICE_CONTROL_STOP:
        if (g_options.bIgnoreStop)
            return NO_ERROR;
        ReportState(SERVICE_STOP_PENDING);
        SetEvent(g_stopEvent.Get());
        return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE:
        return NO_ERROR;
    default:
        if (dwControl < 128 || dwControl > 255)
            return ERROR_CALL_NOT_IMPLEMENTED;
        g_pLog->AppendLine(DescribeMessage(dwControl));
        return NO_ERROR;
    }
}

void WINAPI ServiceMain(DWORD, LPSTR*)
{
    g_hStatus = RegisterServiceCtrlHandlerExA(kUpgradeServiceName, Handler, nullptr);
    if (!g_hStatus)
        return;
    ReportState(SERVICE_START_PENDING);

    ScopedHandle ownMapping;
    if (g_options.bOwnMapping) {
        ownMapping.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr,
                                            PAGE_READWRITE | SEC_COMMIT, 0, sizeof(ServiceMessage),
                                            kUpgradeServiceMappingName));
        if (!ownMapping) {
            ReportState(SERVICE_STOPPED, GetLastError());
            return;
        }
    }

    ReportState(SERVICE_RUNNING);
    WaitForSingleObject(g_stopEvent.Get(), INFINITE);
    ownMapping.Reset();
    ReportState(SERVICE_STOPPED);
}

}   // namespace

int main(int argc, char** argv)
{
    if (!ParseOptions(argc, argv, g_options)) {
        std::fprintf(stderr,
                     "usage: UpgradeService.exe --log <file> [--own-mapping] [--ignore-stop]\n");
        return 2;
    }
    g_pLog = std::make_unique<ServiceLog>(g_options.logPath);
    g_stopEvent.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));

    char szName[64];
    std::strcpy(szName, kUpgradeServiceName);
    SERVICE_TABLE_ENTRYA table[] = {{szName, ServiceMain}, {nullptr, nullptr}};
    return StartServiceCtrlDispatcherA(table) ? 0 : 1;
}
