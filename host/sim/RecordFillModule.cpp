#include "host/sim/RecordFillModule.h"

#include "contract/ErrorText.h"
#include "host/sim/RecordAddress.h"

int RecordFillModule::Call(const char* pszFunction, CParamList* pParams, char*, int, char* pszError,
                           int nErrorSize)
{
    if (!IsFunction(pszFunction, m_pszFunction)) {
        CopyErrorText(m_pszUnsupportedText, pszError, nErrorSize);
        return 0;
    }
    void* pRecord = RecordAddressIn<void>(pParams);
    if (!pRecord) {
        CopyErrorText(kTextNeedOneParam, pszError, nErrorSize);
        return 0;
    }
    if (Fails())
        return 0;
    Fill(pRecord);
    ++m_nFills;
    return 1;
}
