#include "tests/support/RecordingHost.h"

#include "contract/ErrorText.h"

namespace {
RecordingHost* g_pCurrent = nullptr;

int Record(bool bSecond, const char* pszModule, const char* pszFunction, CParamList* pParams,
           char* pReply, int nValue, char* pszError, int nErrorSize)
{
    if (!g_pCurrent)
        return 0;
    g_pCurrent->calls.push_back(
        RecordedCall{bSecond, pszModule, pszFunction, pParams, pReply, nValue, pszError, nErrorSize,
                     pszModule ? pszModule : "", pszFunction ? pszFunction : ""});
    if (!g_pCurrent->errorText.empty())
        CopyErrorText(g_pCurrent->errorText.c_str(), pszError, nErrorSize);
    return g_pCurrent->nResult;
}
}   // namespace

RecordingHost::RecordingHost()
{
    g_pCurrent = this;
}

RecordingHost::~RecordingHost()
{
    // A host made later has already taken this place and must keep it.
    if (g_pCurrent == this)
        g_pCurrent = nullptr;
}

int WINAPI RecordingHost::DoDataTransfer(const char* pszModule, const char* pszFunction,
                                         CParamList* pParams, char* pReply, int nValue,
                                         char* pszError, int nErrorSize)
{
    return Record(false, pszModule, pszFunction, pParams, pReply, nValue, pszError, nErrorSize);
}

int WINAPI RecordingHost::SADoDataTransfer(const char* pszModule, const char* pszFunction,
                                           CParamList* pParams, char* pReply, int nValue,
                                           char* pszError, int nErrorSize)
{
    return Record(true, pszModule, pszFunction, pParams, pReply, nValue, pszError, nErrorSize);
}
