// A client process in miniature: loads the real Ostvane.dll from beside
// itself and lets it go again, the way the host does when it ends.
//
//   UnloadClient.exe free [<ready semaphore> <go event>]
//       loads, (signals ready and waits for the go), frees the library
//   UnloadClient.exe exit
//       loads and ends the process with the library still loaded
//   UnloadClient.exe reload
//       loads and frees the library twice, as a host that reloads it
//
// Exit codes: 0 done, 1 load failed, 2 bad arguments, 3 no go signal.
#include <windows.h>

#include <string>

#include "base/KernelHandles.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/ModuleLibrary.h"

namespace {
constexpr DWORD kGoWaitMs = 60000;

bool WaitForGo(const char* pszReady, const char* pszGo)
{
    ScopedHandle ready(OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, pszReady));
    ScopedHandle go(OpenEventA(SYNCHRONIZE, FALSE, pszGo));
    if (!ready || !go || !ReleaseSemaphore(ready.Get(), 1, nullptr))
        return false;
    return WaitForSingleObject(go.Get(), kGoWaitMs) == WAIT_OBJECT_0;
}
}   // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    bool bSynchronised = argc == 4;
    if ((mode != "free" && mode != "exit" && mode != "reload") ||
        (argc != 2 && !(mode == "free" && bSynchronised)))
        return 2;
    if (mode == "reload") {
        for (int nLoad = 0; nLoad < 2; ++nLoad) {
            ModuleLibrary module;
            if (!module.Load(ExecutableDirectory() + "\\Ostvane.dll"))
                return 1;
            module.Unload();
        }
        return 0;
    }

    ModuleLibrary module;
    if (!module.Load(ExecutableDirectory() + "\\Ostvane.dll"))
        return 1;
    if (mode == "exit")
        ExitProcess(0);

    if (bSynchronised && !WaitForGo(argv[2], argv[3]))
        return 3;
    module.Unload();
    return 0;
}
