// One of the host's own modules behind the bus, addressed by its key.
#pragma once

#include <cstring>

class CParamList;

// Function names are compared as whole, case-sensitive byte strings.
inline bool IsFunction(const char* pszFunction, const char* pszName)
{
    return pszFunction && std::strcmp(pszFunction, pszName) == 0;
}

class HostModule {
public:
    virtual ~HostModule() = default;

    virtual const char* Key() const = 0;

    // A call of the host's DoDataTransfer for this module's key.
    virtual int Call(const char* pszFunction, CParamList* pParams, char* pReply, int nValue,
                     char* pszError, int nErrorSize) = 0;

    // The same for SADoDataTransfer; the host's modules offer nothing there.
    virtual int CallSA(const char*, CParamList*, char*, int, char*, int) { return 0; }
};
