/*
 * Serves one function, which copies the scenario's update data into a record owned by the caller.
 * The call is checked in order: function name, record address, then the failure the scenario may
 * ask for, so the record is written only when all three let it through.
 */
#include "host/MainProgramModule.h"

#include "frame/ErrorText.h"
#include "host/RecordAddress.h"
#include "host/Scenario.h"
#include "query/TextCopy.h"
#include "query/UpdateRecord.h"

namespace {

// The fields the host owns; the module's own ones (login texts, system
// name, the string object) stay as they are.
void Fill(UpdateRecord& record, const UpdateDataScenario& u)
{
    CopyCut(record.szToolArg2, u.toolArg2.c_str());
    CopyCut(record.szToolArg3, u.toolArg3.c_str());
    CopyCut(record.szToolArg4, u.toolArg4.c_str());
    CopyCut(record.szToolArg5, u.toolArg5.c_str());
    CopyCut(record.szDisplayText, u.displayText.c_str());
    CopyCut(record.szAnswerField7, u.answerField7.c_str());
    CopyCut(record.szUpgradeNotes, u.upgradeNotes.c_str());
    CopyCut(record.szUpgradePath, u.upgradePath.c_str());
    record.iVersionState = u.iVersionState;
    record.iToolArg8 = u.iToolArg8;
    CopyCut(record.szToolArg9, u.toolArg9.c_str());
    CopyCut(record.szToolArg10, u.toolArg10.c_str());
    CopyCut(record.szToolArg11, u.toolArg11.c_str());
}

}  // namespace

int MainProgramModule::Call(const char* pszFunction, CParamList* pParams, char*, int,
                            char* pszError, int nErrorSize)
{
    if (!IsFunction(pszFunction, "_GetUpdateData")) {
        CopyErrorText("主程序不支持此功能！", pszError, nErrorSize);
        return 0;
    }
    auto* pRecord = RecordAddressIn<UpdateRecord>(pParams);
    if (!pRecord) {
        CopyErrorText(kTextNeedOneParam, pszError, nErrorSize);
        return 0;
    }
    // Answers 0 without an error text, unlike the two refusals above, and leaves the record as it
    // was.
    if (m_scenario.update.bFails)
        return 0;
    // The record is not cleared first, because that would wipe the fields the module fills itself.
    Fill(*pRecord, m_scenario.update);
    // Reached only after a complete fill, so refused and failed calls are not counted.
    ++m_nFills;
    return 1;
}
