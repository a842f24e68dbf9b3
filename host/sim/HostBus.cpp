#include "host/sim/HostBus.h"

#include "contract/ErrorText.h"
#include "host/sim/HostModule.h"

HostBus& HostBus::Instance()
{
    static HostBus bus;
    return bus;
}

void HostBus::Register(HostModule* pModule)
{
    // A module registered later under the same key replaces the earlier one.
    m_modules[pModule->Key()] = pModule;
}

void HostBus::Unregister(HostModule* pModule)
{
    // The entry goes only if it still points to this module, so an older session that ends late
    // leaves a newer one's entry in place.
    auto it = m_modules.find(pModule->Key());
    if (it != m_modules.end() && it->second == pModule)
        m_modules.erase(it);
}

void HostBus::RegisterLibrary(const char* pszKey, DataTransferProc pfnDo, DataTransferProc pfnSA)
{
    m_libraries[pszKey] = Library{pfnDo, pfnSA};
}

void HostBus::UnregisterLibrary(const char* pszKey)
{
    m_libraries.erase(pszKey);
}

std::string UnknownModuleText(const char* pszModule)
{
    return std::string("没有找到模块(") + (pszModule ? pszModule : "") + ")！";
}

int HostBus::Call(const char* pszModule, const char* pszFunction, CParamList* pParams, char* pReply,
                  int nValue, char* pszError, int nErrorSize)
{
    std::string key = pszModule ? pszModule : "";
    auto module = m_modules.find(key);
    if (module != m_modules.end())
        return module->second->Call(pszFunction, pParams, pReply, nValue, pszError, nErrorSize);
    auto library = m_libraries.find(key);
    if (library != m_libraries.end() && library->second.pfnDo)
        return library->second.pfnDo(pszModule, pszFunction, pParams, pReply, nValue, pszError,
                                     nErrorSize);
    CopyErrorText(UnknownModuleText(pszModule).c_str(), pszError, nErrorSize);
    return 0;
}

int HostBus::CallSA(const char* pszModule, const char* pszFunction, CParamList* pParams,
                    char* pReply, int nValue, char* pszError, int nErrorSize)
{
    std::string key = pszModule ? pszModule : "";
    auto module = m_modules.find(key);
    if (module != m_modules.end())
        return module->second->CallSA(pszFunction, pParams, pReply, nValue, pszError, nErrorSize);
    auto library = m_libraries.find(key);
    if (library != m_libraries.end() && library->second.pfnSA)
        return library->second.pfnSA(pszModule, pszFunction, pParams, pReply, nValue, pszError,
                                     nErrorSize);
    CopyErrorText(UnknownModuleText(pszModule).c_str(), pszError, nErrorSize);
    return 0;
}

int WINAPI HostDoDataTransfer(const char* pszModule, const char* pszFunction, CParamList* pParams,
                              char* pReply, int nValue, char* pszError, int nErrorSize)
{
    return HostBus::Instance().Call(pszModule, pszFunction, pParams, pReply, nValue, pszError,
                                    nErrorSize);
}

int WINAPI HostSADoDataTransfer(const char* pszModule, const char* pszFunction, CParamList* pParams,
                                char* pReply, int nValue, char* pszError, int nErrorSize)
{
    return HostBus::Instance().CallSA(pszModule, pszFunction, pParams, pReply, nValue, pszError,
                                      nErrorSize);
}
