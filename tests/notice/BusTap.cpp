#include "tests/notice/BusTap.h"

#include "contract/ParamList.h"
#include "host/sim/HostBus.h"

BusTap::BusTap(HostModule& behind) : m_behind(behind)
{
    HostBus::Instance().Register(this);
}

// The module behind must outlive the tap, which registers it again here.
BusTap::~BusTap()
{
    HostBus::Instance().Unregister(this);
    HostBus::Instance().Register(&m_behind);
}

int BusTap::Call(const char* pszFunction, CParamList* pParams, char* pReply, int nValue,
                 char* pszError, int nErrorSize)
{
    TappedCall call = {pszFunction ? pszFunction : "",
                       {},
                       pParams != nullptr,
                       pReply,
                       nValue,
                       pszError,
                       nErrorSize,
                       0};
    for (int i = 0; pParams && i < pParams->GetCount(); ++i)
        call.texts.emplace_back(pParams->GetAt(i));
    call.nResult = m_behind.Call(pszFunction, pParams, pReply, nValue, pszError, nErrorSize);
    m_calls.push_back(call);
    if (m_callback)
        m_callback(m_calls.back());
    return call.nResult;
}
