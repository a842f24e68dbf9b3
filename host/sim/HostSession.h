// The host's four modules behind its bus, answering from one scenario.
// While a session lives its modules are registered on the HostBus; the
// demonstration, the tests and the notice all run against one. The bus
// holds one module per key, so one session at a time: a newer one takes
// the keys over and takes them away when it ends.
#pragma once

#include <string>
#include <vector>

#include "host/sim/CommunicationModule.h"
#include "host/sim/FrameWindowModule.h"
#include "host/sim/GlobalDataModule.h"
#include "host/sim/MainProgramModule.h"
#include "host/sim/Scenario.h"
#include "host/sim/ScenarioFile.h"
#include "host/sim/TradingServer.h"

class HostSession {
public:
    // The scenario in that file; no path: the embedded default. The name is
    // how messages call the file (the path as the user gave it).
    explicit HostSession(const std::string& scenarioPath = std::string(),
                         const std::string& scenarioName = std::string());
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // The file the scenario was read from, for sections read on demand.
    const ScenarioFile& File() const { return m_file; }
    // What is wrong with the scenario file, one message each (see
    // ReadScenario); a run goes on only without any.
    const std::vector<std::string>& Problems() const { return m_problems; }
    // What the modules answer now; tests may change it between calls.
    Scenario& CurrentScenario() { return m_scenario; }

    FrameWindowModule& FrameWindow() { return m_frameWindow; }
    MainProgramModule& MainProgram() { return m_mainProgram; }
    GlobalDataModule& GlobalData() { return m_globalData; }
    CommunicationModule& Communication() { return m_communication; }
    GuardAllocator& Allocator() { return m_frameWindow.Allocator(); }
    TradingServer& Server() { return m_server; }

private:
    ScenarioFile m_file;
    std::vector<std::string> m_problems;
    Scenario m_scenario;
    TradingServer m_server;
    FrameWindowModule m_frameWindow;
    MainProgramModule m_mainProgram;
    GlobalDataModule m_globalData;
    CommunicationModule m_communication;
};
