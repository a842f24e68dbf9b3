// A module DLL as the host loads it: by full path, both entry points looked
// up by name, linked with "_CreateDllLink".
#pragma once

#include <windows.h>

#include <string>

#include "contract/BusEntry.h"

class ModuleLibrary {
public:
    ModuleLibrary() = default;
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // Loads the DLL; false with the reason in Error() when it cannot.
    bool Load(const std::string& path);
    void Unload();
    bool IsLoaded() const { return m_hModule != nullptr; }
    HMODULE Handle() const { return m_hModule; }

    // Sends "_CreateDllLink" with the decimal addresses of the given entry
    // points; the key the module answered with lands in Key(). Returns the
    // module's result.
    int Link(DataTransferProc pfnDo, DataTransferProc pfnSA, long nLinkValue = 0,
             const char* pszLinkText = "");

    int Call(const char* pszModule, const char* pszFunction, CParamList* pParams, char* pReply,
             int nValue, char* pszError, int nErrorSize) const;
    int CallSA(const char* pszModule, const char* pszFunction, CParamList* pParams, char* pReply,
               int nValue, char* pszError, int nErrorSize) const;

    DataTransferProc DoDataTransfer() const { return m_pfnDo; }
    DataTransferProc SADoDataTransfer() const { return m_pfnSA; }
    const std::string& Key() const { return m_key; }
    const std::string& Path() const { return m_path; }
    const std::string& Error() const { return m_error; }

private:
    HMODULE m_hModule = nullptr;
    DataTransferProc m_pfnDo = nullptr;
    DataTransferProc m_pfnSA = nullptr;
    std::string m_path;
    std::string m_key;
    std::string m_error;
};

// The decimal text of an entry point's address, as a link sends it.
long AddressValue(DataTransferProc pfn);
