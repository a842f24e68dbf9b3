// "_MainProgram": "_GetUpdateData" fills the module's update record in place
// from the scenario.
#pragma once

#include "host/sim/RecordFillModule.h"

struct Scenario;

class MainProgramModule : public RecordFillModule {
public:
    explicit MainProgramModule(const Scenario& scenario)
        : RecordFillModule("_GetUpdateData", "主程序不支持此功能！"), m_scenario(scenario)
    {
    }

    const char* Key() const override { return "_MainProgram"; }

private:
    bool Fails() const override;
    void Fill(void* pRecord) override;

    const Scenario& m_scenario;
};
