// The trading server as the host's communication module reaches it: it
// takes one request line and gives back its answer lines, as the scenario
// says. It answers function 3001 and refuses every other.
#pragma once

#include <string>
#include <vector>

struct Scenario;

class TradingServer {
public:
    explicit TradingServer(const Scenario& scenario) : m_scenario(scenario) {}

    std::vector<std::string> Answer(const std::string& requestLine);

    int Requests() const { return m_nRequests; }
    const std::string& LastRequest() const { return m_lastRequest; }
    const std::vector<std::string>& LastAnswer() const { return m_lastAnswer; }

private:
    const Scenario& m_scenario;
    int m_nRequests = 0;
    std::string m_lastRequest;
    std::vector<std::string> m_lastAnswer;
};

// The fields of a "|"-separated line: every field is followed by "|", so a
// trailing piece without one is not a field.
std::vector<std::string> SplitAnswerLine(const std::string& line);
// A line of these fields, each followed by "|", with every "|" inside a
// field sent as the byte 0x01.
std::string JoinAnswerLine(const std::vector<std::string>& fields);
