#include <cstring>

#include "afx/NoThrow.h"
#include "frame/ModuleFrame.h"

namespace {

constexpr const char* kCreateDllLink = "_CreateDllLink";

const HostLink* LinkRecord()
{
    return GetModuleRegistration().pHostLink;
}

bool IsOwnKey(const char* pszModule)
{
    // Before registration the key is null, which matches nothing, so no call is taken for the
    // module's own.
    return SameBusName(pszModule, GetModuleRegistration().pszModuleKey);
}

int RouteDoDataTransfer(const char* pszModule, const char* pszFunction, CParamList* pParams,
                        char* pReply, int nValue, char* pszError, int nErrorSize)
{
    // Recognised by the function name alone, whatever module is named, and tested first because
    // this call fills the record that the forwarding below depends on.
    if (SameBusName(pszFunction, kCreateDllLink))
        return LinkHost(pParams, pReply, pszError, nErrorSize);
    if (IsOwnKey(pszModule))
        return ModuleDoDataTransfer(pszFunction, pParams, pReply, nValue, pszError, nErrorSize);

    const HostLink* pLink = LinkRecord();
    if (!pLink || !pLink->pfnDoDataTransfer) {
        CopyErrorText(kTextNotLinked, pszError, nErrorSize);
        return 0;
    }
    // The host gets the caller's own buffers, so its reply and error text need no copying here.
    return pLink->pfnDoDataTransfer(pszModule, pszFunction, pParams, pReply, nValue, pszError,
                                    nErrorSize);
}

int RouteSADoDataTransfer(const char* pszModule, const char* pszFunction, CParamList* pParams,
                          char* pReply, int nValue, char* pszError, int nErrorSize)
{
    if (IsOwnKey(pszModule))
        return ModuleSADoDataTransfer(pszFunction, pParams, pReply, nValue, pszError, nErrorSize);

    const HostLink* pLink = LinkRecord();
    if (!pLink || !pLink->pfnSADoDataTransfer) {
        CopyErrorText(kTextNotLinked, pszError, nErrorSize);
        return 0;
    }
    return pLink->pfnSADoDataTransfer(pszModule, pszFunction, pParams, pReply, nValue, pszError,
                                      nErrorSize);
}

// No exception leaves through an export: the host's call gets 0 and the
// module's own message when the work threw.
int FailedInside(char* pszError, int nErrorSize)
{
    CopyErrorText(kTextInternalError, pszError, nErrorSize);
    return 0;
}

}   // namespace

bool SameBusName(const char* pszA, const char* pszB)
{
    return pszA && pszB && std::strcmp(pszA, pszB) == 0;
}

extern "C" int WINAPI DoDataTransfer(const char* pszModule, const char* pszFunction,
                                     CParamList* pParams, char* pReply, int nValue, char* pszError,
                                     int nErrorSize)
{
    return AfxCallGuarded(
        [&] {
            return RouteDoDataTransfer(pszModule, pszFunction, pParams, pReply, nValue, pszError,
                                       nErrorSize);
        },
        [&] { return FailedInside(pszError, nErrorSize); });
}

extern "C" int WINAPI SADoDataTransfer(const char* pszModule, const char* pszFunction,
                                       CParamList* pParams, char* pReply, int nValue,
                                       char* pszError, int nErrorSize)
{
    return AfxCallGuarded(
        [&] {
            return RouteSADoDataTransfer(pszModule, pszFunction, pParams, pReply, nValue, pszError,
                                         nErrorSize);
        },
        [&] { return FailedInside(pszError, nErrorSize); });
}

int ModuleSADoDataTransfer(const char*, CParamList*, char*, int, char*, int)
{
    // Leaves the error buffer untouched, so the caller sees 0 without a text.
    return 0;
}
