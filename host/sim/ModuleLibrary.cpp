/*
 * Owns one DLL handle together with the entry points and the key that belong to it. Load comes
 * first, then Link, which hands over the host's addresses and receives the module's key; Unload
 * clears all of these again.
 */
#include "host/sim/ModuleLibrary.h"

#include "contract/DecimalText.h"
#include "contract/ParamList.h"

long AddressValue(DataTransferProc pfn)
{
    // The cast picks the overload for data pointers; without it this function would call itself.
    return AddressValue(reinterpret_cast<const void*>(pfn));
}

ModuleLibrary::~ModuleLibrary()
{
    Unload();
}

bool ModuleLibrary::Load(const std::string& path)
{
    // An earlier module is released first, so it is gone even when the new load fails.
    Unload();
    m_path = path;
    m_hModule = LoadLibraryA(path.c_str());
    if (!m_hModule) {
        m_error = "LoadLibrary failed, error " + std::to_string(GetLastError());
        return false;
    }
    m_pfnDo = reinterpret_cast<DataTransferProc>(
        reinterpret_cast<void*>(GetProcAddress(m_hModule, "DoDataTransfer")));
    m_pfnSA = reinterpret_cast<DataTransferProc>(
        reinterpret_cast<void*>(GetProcAddress(m_hModule, "SADoDataTransfer")));
    if (!m_pfnDo || !m_pfnSA) {
        m_error = "the module lacks DoDataTransfer or SADoDataTransfer";
        // Unload leaves m_error alone, so the reason set above survives it.
        Unload();
        return false;
    }
    return true;
}

void ModuleLibrary::Unload()
{
    if (m_hModule)
        FreeLibrary(m_hModule);
    m_hModule = nullptr;
    // These addresses lie inside the DLL and must not be called once it is freed.
    m_pfnDo = m_pfnSA = nullptr;
    m_key.clear();
}

int ModuleLibrary::Link(DataTransferProc pfnDo, DataTransferProc pfnSA, long nLinkValue,
                        const char* pszLinkText)
{
    CParamList params(kParamGrowBy);
    params.AddLong(nLinkValue);
    params.AddLong(AddressValue(pfnDo));
    params.AddLong(AddressValue(pfnSA));
    params.AddString(pszLinkText);
    char szKey[64] = {};
    char szError[256] = {};
    // The module key is empty because the module's own key is known only from this call's reply.
    int nResult = Call("", "_CreateDllLink", &params, szKey, sizeof szKey, szError, sizeof szError);
    m_key = nResult ? szKey : "";
    // The text stays empty if the call fails without writing one, as it does when nothing is
    // loaded.
    m_error = nResult ? "" : szError;
    return nResult;
}

int ModuleLibrary::Call(const char* pszModule, const char* pszFunction, CParamList* pParams,
                        char* pReply, int nValue, char* pszError, int nErrorSize) const
{
    if (!m_pfnDo)
        return 0;
    return m_pfnDo(pszModule, pszFunction, pParams, pReply, nValue, pszError, nErrorSize);
}

int ModuleLibrary::CallSA(const char* pszModule, const char* pszFunction, CParamList* pParams,
                          char* pReply, int nValue, char* pszError, int nErrorSize) const
{
    if (!m_pfnSA)
        return 0;
    return m_pfnSA(pszModule, pszFunction, pParams, pReply, nValue, pszError, nErrorSize);
}
