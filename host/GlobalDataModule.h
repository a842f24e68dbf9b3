// "_GlobalData": fills a login block in place from the scenario.
#pragma once

#include "host/HostModule.h"

struct Scenario;

class GlobalDataModule : public HostModule {
public:
    explicit GlobalDataModule(const Scenario& scenario) : m_scenario(scenario) {}

    const char* Key() const override { return "_GlobalData"; }
    int Call(const char* pszFunction, CParamList* pParams, char* pReply, int nValue,
             char* pszError, int nErrorSize) override;

    // Counts successful fills only; a refused or failed call adds nothing.
    int Fills() const { return m_nFills; }

private:
    // Held by reference: the scenario must outlive this object, and a later change to it shows in
    // the next call.
    const Scenario& m_scenario;
    int m_nFills = 0;
};
