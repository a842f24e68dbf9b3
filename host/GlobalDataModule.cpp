/*
 * Serves one function, which writes the scenario's four login texts into the caller's block, whose
 * address arrives as the call's parameter.
 */
#include "host/GlobalDataModule.h"

#include <cstring>

#include "frame/ErrorText.h"
#include "host/RecordAddress.h"
#include "host/Scenario.h"
#include "query/LoginInfo.h"
#include "query/TextCopy.h"

int GlobalDataModule::Call(const char* pszFunction, CParamList* pParams, char*, int,
                           char* pszError, int nErrorSize)
{
    if (!IsFunction(pszFunction, "_GetLoginInfo")) {
        CopyErrorText("全局数据不支持此功能！", pszError, nErrorSize);
        return 0;
    }
    auto* pInfo = RecordAddressIn<LoginInfo>(pParams);
    if (!pInfo) {
        CopyErrorText(kTextNeedOneParam, pszError, nErrorSize);
        return 0;
    }
    // A failure set by the scenario answers 0 without an error text and leaves the block
    // untouched.
    if (m_scenario.login.bFails)
        return 0;
    // Clears what an earlier fill left, so no old bytes stay behind a shorter text.
    std::memset(pInfo, 0, sizeof(LoginInfo));
    CopyCut(pInfo->szLoginField1, m_scenario.login.field1.c_str());
    CopyCut(pInfo->szLoginField2, m_scenario.login.field2.c_str());
    CopyCut(pInfo->szLoginField3, m_scenario.login.field3.c_str());
    CopyCut(pInfo->szLoginField4, m_scenario.login.field4.c_str());
    ++m_nFills;
    return 1;
}
