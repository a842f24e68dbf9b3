// The library's entry and the module's composition root: joins the host's
// chain of extension libraries and registers the notice as the module's
// window at load; at unload tells the upgrade service that the client is
// going away, then leaves the chain.
#include <new>

#include "afx/ExtensionModule.h"
#include "contract/NoticeIds.h"
#include "frame/ModuleFrame.h"
#include "notice/NoticeObjects.h"
#include "notice/UpgradeService.h"

namespace {
AFX_EXTENSION_MODULE g_extensionModule = {};
// Set only when the load completed: a failed attach is followed by a detach
// call, which must not undo what never happened.
bool g_bAttached = false;

BOOL ProcessAttach(HINSTANCE hInstance)
{
    if (!AfxInitExtensionModule(g_extensionModule, hInstance))
        return FALSE;
    // The chain owns the object and deletes it in AfxTermExtensionModule.
    new (std::nothrow) CDynLinkLibrary(g_extensionModule, FALSE);
    RegisterModule(kModuleKey, &ModuleHostLink(), NoticeWindowObject(), IDD_UPGRADE_NOTICE);
    g_bAttached = true;
    return TRUE;
}

void ProcessDetach()
{
    if (!g_bAttached)
        return;
    g_bAttached = false;
    // Nothing may be shown while the client ends (the unload runs under
    // the loader lock), and unloading goes on whatever the service answers.
    char szError[1024];
    NotifyUpgradeService(GetCurrentProcessId(), szError, sizeof szError);
    AfxTermExtensionModule(g_extensionModule, FALSE);
}
}   // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    switch (dwReason) {
    case DLL_PROCESS_ATTACH:
        return ProcessAttach(hInstance);
    case DLL_PROCESS_DETACH:
        ProcessDetach();
        return TRUE;
    default:
        return TRUE;
    }
}
