// What the window commands do with the module's window object. Its class
// lies above the spine, so the composition root, which knows the class,
// registers these calls at load together with the object itself.
#pragma once

class CDialog;
class CxDialog;

struct ModuleWindowCalls {
    // The window object as the class library's dialog it derives from.
    CDialog& (*pfnDialog)(CxDialog& wnd);
    // The object's hooks around showing and hiding.
    void (*pfnAfterShow)(CxDialog& wnd);
    void (*pfnBeforeHide)(CxDialog& wnd);
};

// Kept by address; null: the window commands have no calls and do nothing.
void RegisterWindowCalls(const ModuleWindowCalls* pCalls);
const ModuleWindowCalls* GetWindowCalls();
