// One of the host's own modules behind the bus, addressed by its key.
#pragma once

class CParamList;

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
