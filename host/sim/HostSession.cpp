/*
 * Builds one scenario and the modules answering from it, then puts those modules on the shared
 * bus.
 */
#include "host/sim/HostSession.h"

#include "host/sim/HostBus.h"

// Members are built in the order of their declaration: m_problems has to exist before ReadScenario
// fills it, and m_frameWindow before its allocator is passed on.
HostSession::HostSession(const std::string& scenarioPath, const std::string& scenarioName)
    : m_file(scenarioPath, scenarioName),
      m_scenario(ReadScenario(m_file, &m_problems)),
      m_server(m_scenario),
      m_mainProgram(m_scenario),
      m_globalData(m_scenario),
      m_communication(m_scenario, m_frameWindow.Allocator(), m_server)
{
    HostBus& bus = HostBus::Instance();
    bus.Register(&m_frameWindow);
    bus.Register(&m_mainProgram);
    bus.Register(&m_globalData);
    bus.Register(&m_communication);
}

HostSession::~HostSession()
{
    HostBus& bus = HostBus::Instance();
    bus.Unregister(&m_communication);
    bus.Unregister(&m_globalData);
    bus.Unregister(&m_mainProgram);
    bus.Unregister(&m_frameWindow);
}
