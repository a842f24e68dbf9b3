// The scripted trading server: the answer lines it gives for each outcome,
// byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sim/Scenario.h"
#include "host/sim/TradingServer.h"
#include "tests/support/GbkText.h"

namespace {

// Feeds request lines to a TradingServer built from a Scenario and compares what comes back with
// exact strings. The main table starts each row from a successful or default AnswerScenario,
// adjusts it by index, and gives it to a new server that answers kRequest once. The other tests
// cover unsupported requests and the split and join helpers.
const char kRequest[] = "R|00-1A|57|3001|8801|halverin|1|2|halverin|0|0|";

AnswerScenario Success()
{
    AnswerScenario a;
    a.field7 = "7";
    a.field8 = "8";
    a.field9 = "9";
    // The expected line carries this separator as \x01 and the newline unchanged, so the notes
    // stay one field.
    a.notes = "n1\nn|2";
    a.path = "C:\\p";
    return a;
}

TEST(TradingServer, AnswersEachOutcomeWithItsLines)
{
    struct Case {
        const char* pszName;
        AnswerScenario answer;
        std::vector<std::string> lines;
    };
    Case cases[] = {
        // clang-format off
        {"success with its path line", Success(),
         {"A|57|3001|Y|0||7|8|9|||||n1\nn\x01" "2|", "A|57|3001|Y|0||7|C:\\p|"}},
        // clang-format on
        {"success with nine fields and no path line", Success(), {"A|57|3001|Y|0||7|8|9|"}},
        {"refusal", AnswerScenario(), {"A|57|3001|N|13304|交易时间|"}},
        {"refusal without a code", AnswerScenario(), {"A|57|3001|N||m|"}},
        {"lines as given", AnswerScenario(), {"x|y", "", "\x01|"}},
        {"no answer", AnswerScenario(), {}},
    };
    cases[1].answer.nFieldCount = 9;
    cases[1].answer.bPathLine = false;
    cases[2].answer.outcome = AnswerScenario::kRefuse;
    cases[2].answer.code = "13304";
    cases[2].answer.message = "交易时间";
    cases[3].answer.outcome = AnswerScenario::kRefuse;
    cases[3].answer.message = "m";
    cases[4].answer.outcome = AnswerScenario::kLines;
    cases[4].answer.lines = cases[4].lines;
    cases[5].answer.outcome = AnswerScenario::kNone;

    for (const Case& c : cases) {
        Scenario scenario;
        scenario.answer3001 = c.answer;
        TradingServer server(scenario);
        EXPECT_EQ(GbkTextsOf(server.Answer(kRequest)), GbkTextsOf(c.lines)) << c.pszName;
        EXPECT_EQ(server.LastRequest(), kRequest);
        EXPECT_EQ(server.Requests(), 1);
    }
}

TEST(TradingServer, RefusesEveryOtherFunction)
{
    Scenario scenario;
    TradingServer server(scenario);
    EXPECT_EQ(GbkTextsOf(server.Answer("R||9|3002|")), GbkTexts{"A|9|3002|N|-1|不支持的功能号！|"});
    EXPECT_EQ(GbkTextsOf(server.Answer("garbage")), GbkTexts{"A|||N|-1|不支持的功能号！|"});
}

TEST(AnswerLines, SplitOnlyFieldsFollowedByASeparatorAndJoinWithTheSubstitute)
{
    // The tail has no separator after it and is dropped, while the empty field between two
    // separators is kept.
    EXPECT_EQ(SplitAnswerLine("A||D|tail"), (std::vector<std::string>{"A", "", "D"}));
    EXPECT_EQ(SplitAnswerLine(""), std::vector<std::string>{});
    // clang-format off
    EXPECT_EQ(JoinAnswerLine({"a|b", ""}), "a\x01" "b||");
    // clang-format on
}

}   // namespace
