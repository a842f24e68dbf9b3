/*
 * Hands out one static state object and maps an address to its module.
 */
#include "afx/ProcessState.h"

AfxProcessState& AfxGetProcessState()
{
    // Constant-initialised: usable from any module's static initialisation.
    static AfxProcessState state = {SRWLOCK_INIT, nullptr, nullptr, nullptr, nullptr};
    return state;
}

HMODULE AfxModuleOfAddress(const void* p)
{
    HMODULE hModule = nullptr;
    // The lookup adds no reference: the caller must not free the handle, and holding it does not
    // keep the module loaded.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(p), &hModule))
        return nullptr;
    return hModule;
}
