/*
 * Answers one request line with the lines that the scenario prescribes, choosing by the function
 * number in the request's fourth field. The scenario is held by reference and must outlive the
 * server. Each call counts the request and replaces the remembered request and answer.
 */
#include "host/sim/TradingServer.h"

#include <algorithm>

#include "host/sim/Scenario.h"

namespace {

constexpr const char* kVersionFunction = "3001";

std::vector<std::string> VersionAnswer(const AnswerScenario& a, const std::string& number)
{
    switch (a.outcome) {
    case AnswerScenario::kSuccess: {
        std::vector<std::string> fields = {"A",      number,   kVersionFunction, "Y", "0", "",
                                           a.field7, a.field8, a.field9,         "",  "",  "",
                                           "",       a.notes};
        // The list above has 14 fields. A count of 9 cuts it after field9, 16 adds two empty
        // fields, and a negative count is taken as 0, which gives an empty line.
        fields.resize(static_cast<size_t>(std::max(a.nFieldCount, 0)));
        std::vector<std::string> lines = {JoinAnswerLine(fields)};
        if (a.bPathLine)
            lines.push_back(
                JoinAnswerLine({"A", number, kVersionFunction, "Y", "0", "", a.field7, a.path}));
        return lines;
    }
    case AnswerScenario::kRefuse:
        return {JoinAnswerLine({"A", number, kVersionFunction, "N", a.code, a.message})};
    case AnswerScenario::kLines:
        // These lines go out as they stand, without JoinAnswerLine's replacement of "|".
        return a.lines;
    case AnswerScenario::kNone:
        break;
    }
    return {};
}

}   // namespace

std::vector<std::string> SplitAnswerLine(const std::string& line)
{
    std::vector<std::string> fields;
    size_t nStart = 0;
    for (size_t nEnd; (nEnd = line.find('|', nStart)) != std::string::npos; nStart = nEnd + 1)
        fields.push_back(line.substr(nStart, nEnd - nStart));
    return fields;
}

std::string JoinAnswerLine(const std::vector<std::string>& fields)
{
    std::string line;
    // The field is a copy, so the caller's text keeps its "|".
    for (std::string field : fields) {
        std::replace(field.begin(), field.end(), '|', '\x01');
        line += field + "|";
    }
    return line;
}

std::vector<std::string> TradingServer::Answer(const std::string& requestLine)
{
    ++m_nRequests;
    m_lastRequest = requestLine;
    std::vector<std::string> fields = SplitAnswerLine(requestLine);
    // A request too short for a field gives an empty text, and an empty function is refused like
    // an unknown one.
    std::string number = fields.size() > 2 ? fields[2] : "";
    std::string function = fields.size() > 3 ? fields[3] : "";
    if (function != kVersionFunction)
        m_lastAnswer = {JoinAnswerLine({"A", number, function, "N", "-1", "不支持的功能号！"})};
    else
        m_lastAnswer = VersionAnswer(m_scenario.answer3001, number);
    return m_lastAnswer;
}
