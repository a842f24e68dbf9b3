// "_GlobalData": "_GetLoginInfo" fills a login block in place from the
// scenario.
#pragma once

#include "host/sim/RecordFillModule.h"

struct Scenario;

class GlobalDataModule : public RecordFillModule {
public:
    explicit GlobalDataModule(const Scenario& scenario)
        : RecordFillModule("_GetLoginInfo", "全局数据不支持此功能！"), m_scenario(scenario)
    {
    }

    const char* Key() const override { return "_GlobalData"; }

private:
    bool Fails() const override;
    void Fill(void* pRecord) override;

    const Scenario& m_scenario;
};
