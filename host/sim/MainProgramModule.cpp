/*
 * Supplies the two steps RecordFillModule::Call leaves open: whether the request fails, and the
 * copying of the scenario's update data. The scenario is held by reference, so a change made
 * between two calls shows in the next fill.
 */
#include "host/sim/MainProgramModule.h"

#include "base/TextCopy.h"
#include "contract/UpdateRecord.h"
#include "host/sim/Scenario.h"

bool MainProgramModule::Fails() const
{
    return m_scenario.update.bFails;
}

// The fields the host owns; the module's own ones (login texts, system
// name, the string object) stay as they are.
void MainProgramModule::Fill(void* pRecord)
{
    // The address arrived as text and carries no type, so the caller must have passed an
    // UpdateRecord of this same layout.
    UpdateRecord& record = *static_cast<UpdateRecord*>(pRecord);
    const UpdateDataScenario& u = m_scenario.update;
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
