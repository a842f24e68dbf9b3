// "_Communication": the local MAC address, request numbers, and
// "_DoFunction", which sends the lines of a request command to the trading
// server and hangs the server's answer lines on the command, in memory
// from the frame's allocator, as the host does for every module.
#pragma once

#include <string>
#include <vector>

#include "contract/RequestRecords.h"
#include "host/sim/HostModule.h"

class GuardAllocator;
class TradingServer;
struct Scenario;

class CommunicationModule : public HostModule {
public:
    CommunicationModule(const Scenario& scenario, GuardAllocator& allocator, TradingServer& server)
        : m_scenario(scenario), m_allocator(allocator), m_server(server)
    {
    }

    const char* Key() const override { return "_Communication"; }
    int Call(const char* pszFunction, CParamList* pParams, char* pReply, int nValue, char* pszError,
             int nErrorSize) override;

    // The last command that "_DoFunction" received, copied as it arrived
    // (before any answer was added), and its request items.
    int DoFunctionCalls() const { return m_nDoFunctionCalls; }
    const RequestCommand& LastCommand() const { return m_lastCommand; }
    const std::vector<RequestItem>& LastRequestItems() const { return m_lastRequestItems; }
    int RequestNumbersGiven() const { return m_nRequestNumbers; }

private:
    int GetLocalMacAddress(char* pReply, int nSize);
    int MakeRequestNo(char* pReply, int nSize);
    int DoFunction(CParamList* pParams, char* pszError, int nErrorSize);
    bool AppendAnswer(RequestCommand& command, const std::string& line);

    const Scenario& m_scenario;
    GuardAllocator& m_allocator;
    TradingServer& m_server;
    int m_nRequestNumbers = 0;
    int m_nDoFunctionCalls = 0;
    RequestCommand m_lastCommand = {};
    std::vector<RequestItem> m_lastRequestItems;
};
