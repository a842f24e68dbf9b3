#include "base/KernelHandles.h"
#include "contract/ErrorText.h"
#include "contract/ServiceMessage.h"
#include "notice/UpgradeService.h"

namespace {
constexpr const char* kTextManagerDenied = "OpenSCManager Failure，Access is Denied !";
constexpr const char* kTextNoManager = "OpenSCManager Failure !";
constexpr const char* kTextServiceMissing = "OpenService Failure，Not Exists !";
constexpr const char* kTextNoService = "OpenService Failure !";
constexpr const char* kTextNoStatus = "QueryServiceStatus Failure !";
constexpr const char* kTextNotRunning = "The Service not Running !";
constexpr const char* kTextControlRefused = "ControlService Failure !";

// A client without administrator rights may connect to the manager, look at
// the service and send it its own controls; it must not ask for more.
constexpr DWORD kManagerAccess = SC_MANAGER_CONNECT;
// The user-defined right covers codes 128 to 255 only; a stop request through this handle would be
// refused.
constexpr DWORD kServiceAccess = SERVICE_QUERY_STATUS | SERVICE_USER_DEFINED_CONTROL;

int Fail(const char* pszText, char* pszError, int nErrorSize)
{
    CopyErrorText(pszText, pszError, nErrorSize);
    return 0;
}
}   // namespace

int ControlUpgradeService(DWORD dwControl, char* pszError, int nErrorSize)
{
    // Declared before the manager: the manager's handle is closed first.
    ScopedServiceHandle service;
    ScopedServiceHandle manager(OpenSCManagerA(nullptr, nullptr, kManagerAccess));
    if (!manager) {
        // Read at once, since a later system call may replace the error code.
        bool bDenied = GetLastError() == ERROR_ACCESS_DENIED;
        return Fail(bDenied ? kTextManagerDenied : kTextNoManager, pszError, nErrorSize);
    }

    service.Reset(OpenServiceA(manager.Get(), kUpgradeServiceName, kServiceAccess));
    if (!service) {
        bool bMissing = GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST;
        return Fail(bMissing ? kTextServiceMissing : kTextNoService, pszError, nErrorSize);
    }

    SERVICE_STATUS status = {};
    if (!QueryServiceStatus(service.Get(), &status))
        return Fail(kTextNoStatus, pszError, nErrorSize);
    // Paused and pending states count as not running too. A service that stops after this check
    // makes ControlService fail instead.
    if (status.dwCurrentState != SERVICE_RUNNING)
        return Fail(kTextNotRunning, pszError, nErrorSize);
    if (!ControlService(service.Get(), dwControl, &status))
        return Fail(kTextControlRefused, pszError, nErrorSize);
    return 1;
}
