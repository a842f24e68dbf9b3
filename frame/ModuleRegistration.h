// What the module bus knows of this module: set once at load.
#pragma once

#include <windows.h>

struct HostLink;
class CxDialog;

struct ModuleRegistration {
    const char* pszModuleKey;
    HostLink* pHostLink;
    CxDialog* pWnd;     // the module's window object; null: no window commands
    UINT nTemplateId;   // the dialog template of that window
};

constexpr const char* kModuleKey = "_Ostvane";

void RegisterModule(const char* pszModuleKey, HostLink* pHostLink, CxDialog* pWnd,
                    UINT nTemplateId);
const ModuleRegistration& GetModuleRegistration();
