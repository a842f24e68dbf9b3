// The host's side of the module bus: its two entry points route each call
// by module key to one of the host's modules or to a loaded module.
#pragma once

#include <map>
#include <string>

#include "contract/BusEntry.h"

class HostModule;

class HostBus {
public:
    static HostBus& Instance();

    void Register(HostModule* pModule);
    void Unregister(HostModule* pModule);

    // A loaded module's own entry points, for calls addressed to its key.
    void RegisterLibrary(const char* pszKey, DataTransferProc pfnDo, DataTransferProc pfnSA);
    void UnregisterLibrary(const char* pszKey);

    int Call(const char* pszModule, const char* pszFunction, CParamList* pParams, char* pReply,
             int nValue, char* pszError, int nErrorSize);
    int CallSA(const char* pszModule, const char* pszFunction, CParamList* pParams, char* pReply,
               int nValue, char* pszError, int nErrorSize);

private:
    struct Library {
        DataTransferProc pfnDo;
        DataTransferProc pfnSA;
    };
    std::map<std::string, HostModule*> m_modules;
    std::map<std::string, Library> m_libraries;
};

// The host's entry points, whose addresses go to every module in the link.
int WINAPI HostDoDataTransfer(const char* pszModule, const char* pszFunction, CParamList* pParams,
                              char* pReply, int nValue, char* pszError, int nErrorSize);
int WINAPI HostSADoDataTransfer(const char* pszModule, const char* pszFunction, CParamList* pParams,
                                char* pReply, int nValue, char* pszError, int nErrorSize);

// The host's message for a key it does not know.
std::string UnknownModuleText(const char* pszModule);
