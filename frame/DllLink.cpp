#include <cstring>
#include <type_traits>

#include "base/TextCopy.h"
#include "contract/DecimalText.h"
#include "frame/ModuleFrame.h"
#include "frame/ParamCheck.h"

int LinkHost(CParamList* pParams, char* pReply, char* pszError, int nErrorSize)
{
    if (!HasParams(pParams, 4, kTextNeedFourParams, pszError, nErrorSize))
        return 0;
    const ModuleRegistration& reg = GetModuleRegistration();
    if (!reg.pHostLink)
        return 0;   // not registered: there is no record to fill

    HostLink& link = *reg.pHostLink;
    link.nLinkValue = ParseDecimal(pParams->GetTerminatedAt(0));
    link.pfnDoDataTransfer = ParseAddress<std::remove_pointer_t<DataTransferProc>>(
        pParams->GetTerminatedAt(1));
    link.pfnSADoDataTransfer = ParseAddress<std::remove_pointer_t<DataTransferProc>>(
        pParams->GetTerminatedAt(2));
    CopyCut(link.szLinkText, pParams->GetTerminatedAt(3));

    // The bus gives no size for the reply: a host gives at least the key's
    // 9 bytes, as its reference page asks.
    if (pReply)
        // NOLINTNEXTLINE(clang-analyzer-security.insecureAPI.strcpy)
        std::strcpy(pReply, reg.pszModuleKey);
    return 1;
}
