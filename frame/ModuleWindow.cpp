/*
 * Keeps the address of the registered call table, which must outlive its use.
 */
#include "frame/ModuleWindow.h"

namespace {
const ModuleWindowCalls* g_pWindowCalls = nullptr;
}

void RegisterWindowCalls(const ModuleWindowCalls* pCalls)
{
    g_pWindowCalls = pCalls;
}

const ModuleWindowCalls* GetWindowCalls()
{
    return g_pWindowCalls;
}
