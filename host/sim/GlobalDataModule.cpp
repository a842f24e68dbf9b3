/*
 * Supplies the login block from the scenario and tells the base class, through Fails, whether the
 * scenario wants the call refused.
 */
#include "host/sim/GlobalDataModule.h"

#include <cstring>

#include "base/TextCopy.h"
#include "contract/LoginInfo.h"
#include "host/sim/Scenario.h"

bool GlobalDataModule::Fails() const
{
    return m_scenario.login.bFails;
}

void GlobalDataModule::Fill(void* pRecord)
{
    LoginInfo& info = *static_cast<LoginInfo*>(pRecord);
    // Zeroing first leaves no old bytes behind the texts, which CopyCut shortens to their fields.
    std::memset(&info, 0, sizeof info);
    CopyCut(info.szLoginField1, m_scenario.login.field1.c_str());
    CopyCut(info.szLoginField2, m_scenario.login.field2.c_str());
    CopyCut(info.szLoginField3, m_scenario.login.field3.c_str());
    CopyCut(info.szLoginField4, m_scenario.login.field4.c_str());
}
