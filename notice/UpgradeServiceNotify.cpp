#include <cstring>

#include "base/KernelHandles.h"
#include "contract/ErrorText.h"
#include "contract/ServiceMessage.h"
#include "notice/UpgradeService.h"

namespace {
constexpr const char* kTextNoMutex = "CreateMutex or OpenMutex Failure !";
constexpr const char* kTextMutexTimeout = "Wait UpgradeServiceMutex Timeout !";
constexpr const char* kTextNoMapping = "Create UpgradeService MappingFile Failure !";
constexpr const char* kTextNoView = "MapViewOfFile Failure !";
}   // namespace

// The holders are declared in the order that makes their destructors close
// the mapping, then release the mutex, then close it, on every path.
int NotifyUpgradeService(DWORD dwProcessId, char* pszError, int nErrorSize)
{
    ScopedHandle mutex(CreateMutexA(nullptr, FALSE, kUpgradeServiceMutexName));
    // The fallback asks only for what the notice uses: waiting and releasing.
    if (!mutex)
        mutex.Reset(OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, kUpgradeServiceMutexName));
    if (!mutex) {
        CopyErrorText(kTextNoMutex, pszError, nErrorSize);
        return 0;
    }

    // A wait that fails outright goes on without the mutex and releases
    // nothing; only a time-out ends the notice here.
    MutexHold hold(mutex.Get(), kUpgradeServiceMutexWait);
    if (hold.TimedOut()) {
        CopyErrorText(kTextMutexTimeout, pszError, nErrorSize);
        return 0;
    }

    ServiceMessage message = {};
    message.wCode = static_cast<uint16_t>(kUpgradeServiceControl);
    message.dwProcessId = dwProcessId;

    ScopedHandle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr,
                                            PAGE_READWRITE | SEC_COMMIT, 0, sizeof message,
                                            kUpgradeServiceMappingName));
    if (!mapping) {
        CopyErrorText(kTextNoMapping, pszError, nErrorSize);
        return 0;
    }
    {
        ScopedView view(MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, 0));
        if (!view) {
            CopyErrorText(kTextNoView, pszError, nErrorSize);
            return 0;
        }
        std::memcpy(view.Get(), &message, sizeof message);
    }

    // The mapping stays open and the mutex held while the service reads.
    return ControlUpgradeService(kUpgradeServiceControl, pszError, nErrorSize);
}
