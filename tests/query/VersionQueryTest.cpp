// The version query against the host simulator: every outcome, what the
// host received, what the record holds afterwards, and that every block of
// host memory went back exactly once, unharmed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/sim/TradingServer.h"
#include "query/VersionQuery.h"
#include "tests/query/LinkedStaticModule.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GbkText.h"

namespace {

// Marker put in the error buffer before a call; finding it afterwards shows that the query wrote
// no text.
const char kUntouched[] = "untouched";

// Gives each test its own module, prepared record and marked error buffer. The members are built
// in declaration order before the constructor body runs, so the module exists when the record is
// prepared, and they are destroyed in reverse, the record before the module.
class VersionQuery : public ::testing::Test {
protected:
    VersionQuery()
    {
        PrepareAsTheNotice(*record);
        std::strcpy(szError, kUntouched);
    }

    // The 2 ends up in the command's nCmdWord2 and the 0 in nCmdWord1.
    int Query() { return QueryVersionInfo(*record, szError, sizeof szError, 2, 0); }

    AnswerScenario& Answer() { return module.session.CurrentScenario().answer3001; }
    GuardAllocator& Allocator() { return module.session.Allocator(); }
    // After every query: nothing live, nothing freed twice or unknown, no
    // guard region written.
    void ExpectAllocatorBalanced(const std::string& what)
    {
        EXPECT_TRUE(Allocator().Clean()) << what << ": live " << Allocator().LiveBlocks()
                                         << ", unknown " << Allocator().Counts().nUnknownFrees
                                         << ", double " << Allocator().Counts().nDoubleFrees
                                         << ", guards " << Allocator().Counts().nGuardViolations;
        EXPECT_EQ(Allocator().Counts().nAllocations, Allocator().Counts().nFrees) << what;
    }

    LinkedStaticModule module;
    std::unique_ptr<UpdateRecord> record = NewRecord();
    char szError[256];
};

// One run of the query on each shipped scenario.
struct ScenarioCase {
    const char* pszName;   // of the shipped file, without ".ini"
    int nResult;
    const char* pszError;   // null: success leaves the buffer alone
};

void PrintTo(const ScenarioCase& c, std::ostream* pOut)
{
    *pOut << c.pszName << ".ini: " << c.nResult << ", ";
    PrintTo(GbkText(c.pszError), pOut);
}

// Stands apart from the VersionQuery fixture because the scenario file has to be passed to the
// module's constructor, which the fixture calls without one.
class ShippedScenario : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(ShippedScenario, GivesItsResultAndLeavesTheAllocatorBalanced)
{
    const ScenarioCase& c = GetParam();
    LinkedStaticModule module(ScenarioPath((c.pszName + std::string(".ini")).c_str()));
    auto record = NewRecord();
    PrepareAsTheNotice(*record);
    auto before = BytesOf(*record);
    char szError[256] = "untouched";

    EXPECT_EQ(QueryVersionInfo(*record, szError, sizeof szError, 2, 0), c.nResult);
    EXPECT_EQ(GbkText(szError), GbkText(c.pszError ? c.pszError : kUntouched));
    if (c.nResult != 0) {
        EXPECT_EQ(BytesOf(*record), before) << "a failure leaves the record as it was";
    }
    EXPECT_EQ(module.session.Communication().DoFunctionCalls(), 1);
    EXPECT_TRUE(module.session.Allocator().Clean());
    EXPECT_EQ(module.session.Allocator().Counts().nAllocations,
              module.session.Allocator().Counts().nFrees);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShippedScenario,
    ::testing::Values(ScenarioCase{"upgrade-available", 0, nullptr},
                      ScenarioCase{"up-to-date", 0, nullptr}, ScenarioCase{"too-old", 0, nullptr},
                      ScenarioCase{"server-error", -1, "升级服务器没有正常运行。"},
                      ScenarioCase{"trading-hours", -2, "交易时间内不准升级，请收市后再试。"},
                      ScenarioCase{"refused", -1, "升级服务器正在维护，请稍后再试。"},
                      ScenarioCase{"server-fails", -1, "创建请求命令失败！"},
                      ScenarioCase{"malformed-answer", -1, ""}),
    CaseNamedBy<&ScenarioCase::pszName>());

TEST_F(VersionQuery, SuccessWritesTheFiveFieldsAndNothingElse)
{
    Answer().field7 = "7.0.1";
    Answer().field8 = "20250101";
    Answer().field9 = "a|b";   // sent as a|b with the substitute byte
    Answer().notes = "line one\nline two";
    Answer().path = "E:\\New\\Path";
    auto before = BytesOf(*record);

    EXPECT_EQ(Query(), 0);
    EXPECT_STREQ(szError, kUntouched);
    EXPECT_STREQ(record->szAnswerField7, "7.0.1");
    EXPECT_STREQ(record->szAnswerField8, "20250101");
    EXPECT_STREQ(record->szAnswerField9, "a|b");
    EXPECT_STREQ(record->szUpgradeNotes, "line one\nline two");
    EXPECT_STREQ(record->szUpgradePath, "E:\\New\\Path");
    EXPECT_EQ(record->iVersionState, 1) << "the caller sets the state";

    // Every byte outside the five fields is as it was.
    EXPECT_EQ(
        FirstDifferenceOutside(before, BytesOf(*record),
                               {{1192, 64}, {1256, 64}, {1320, 64}, {1384, 1024}, {2408, 260}}),
        -1);
    ExpectAllocatorBalanced("success");
}

TEST_F(VersionQuery, TheHostReceivesOneCommandWithTheVersionRequestLine)
{
    ASSERT_EQ(Query(), 0);
    const RequestCommand& command = module.session.Communication().LastCommand();
    EXPECT_EQ(command.nCmdWord1, 0);
    EXPECT_EQ(command.nCmdWord2, 2);
    EXPECT_STREQ(command.szCmdText1, "");
    EXPECT_STREQ(command.szCmdText2, "");
    EXPECT_EQ(command.wCmdFlag, 0);
    EXPECT_EQ(command.nCmdWord3, 0);
    EXPECT_EQ(command.nRequestCount, 1);
    EXPECT_EQ(command.pAnswer, nullptr);
    EXPECT_EQ(GbkText(command.szDescription), GbkText("查询版本信息"));

    ASSERT_EQ(module.session.Communication().LastRequestItems().size(), 1u);
    const RequestItem& item = module.session.Communication().LastRequestItems()[0];
    EXPECT_EQ(item.nItemFlag, 1);
    EXPECT_EQ(item.pPrev, nullptr);
    const char kLine[] =
        "R|00-1A-2B-3C-4D-5E|57|3001|8801|halverin|310012345678|江城营业部|halverin|0|0|";
    EXPECT_EQ(std::string(item.szText), kLine);
    EXPECT_EQ(module.session.Server().LastRequest(), kLine);
    EXPECT_EQ(module.session.Server().Requests(), 1);
}

TEST_F(VersionQuery, WithoutAMacTheLineKeepsAnEmptyField)
{
    // The separators around the empty MAC stay, as in "R||57|", so the fields behind it keep their
    // positions.
    module.session.CurrentScenario().communication.macAddress.clear();
    ASSERT_EQ(Query(), 0);
    EXPECT_EQ(module.session.Server().LastRequest(),
              "R||57|3001|8801|halverin|310012345678|江城营业部|halverin|0|0|");
}

TEST_F(VersionQuery, TheCommandWordsTakeTheCallersValuesInTheirOrder)
{
    // Two different values would reveal a swap: the fourth argument, 5, goes to word 2 and the
    // fifth, 3, to word 1, the reverse of their order in the call.
    ASSERT_EQ(QueryVersionInfo(*record, szError, sizeof szError, 5, 3), 0);
    EXPECT_EQ(module.session.Communication().LastCommand().nCmdWord1, 3);
    EXPECT_EQ(module.session.Communication().LastCommand().nCmdWord2, 5);
}

TEST_F(VersionQuery, AnswersAreReadFieldByField)
{
    struct Case {
        const char* pszName;
        std::string status;
        int nFieldCount;
        bool bPathLine;
        std::string notes;   // expected in the record
        std::string path;    // expected in the record
    } const cases[] = {
        {"lower-case y succeeds", "y", 14, true, "n", "p"},
        {"nine fields leave the notes empty", "Y", 9, true, "", "p"},
        {"no second line leaves the path empty", "Y", 14, false, "n", ""},
    };
    for (const Case& c : cases) {
        std::strcpy(record->szUpgradeNotes, "host notes");
        std::strcpy(record->szUpgradePath, "host path");
        Answer().outcome = AnswerScenario::kLines;
        std::vector<std::string> fields = {"A",  "57", "3001", c.status, "0", "", "f7",
                                           "f8", "f9", "",     "",       "",  "", "n"};
        fields.resize(static_cast<size_t>(c.nFieldCount));
        Answer().lines = {JoinAnswerLine(fields)};
        if (c.bPathLine)
            Answer().lines.push_back(JoinAnswerLine({"A", "57", "3001", "Y", "0", "", "", "p"}));

        EXPECT_EQ(Query(), 0) << c.pszName;
        EXPECT_STREQ(record->szAnswerField7, "f7") << c.pszName;
        EXPECT_EQ(std::string(record->szUpgradeNotes), c.notes) << c.pszName;
        EXPECT_EQ(std::string(record->szUpgradePath), c.path) << c.pszName;
        ExpectAllocatorBalanced(c.pszName);
    }
}

TEST_F(VersionQuery, AnswerTextsThatFillTheirItemAreNotReadPastIt)
{
    // The host leaves each answer text without a terminator and more fields
    // right after the item: none of them may reach the record or the error.
    module.session.CurrentScenario().communication.bAnswersOverrun = true;
    struct Case {
        const char* pszStatus;
        int nResult;
    } const cases[] = {{"Y", 0}, {"N", -1}};
    for (const Case& c : cases) {
        std::strcpy(szError, kUntouched);
        Answer().outcome = AnswerScenario::kLines;
        Answer().lines = {std::string("A|57|3001|") + c.pszStatus + "|", "A|57|3001|Y|0||f7|"};
        EXPECT_EQ(Query(), c.nResult) << c.pszStatus;
        if (c.nResult == 0) {
            EXPECT_STREQ(record->szAnswerField7, "") << "field 7 lies beyond the item";
            EXPECT_STREQ(record->szUpgradeNotes, "");
            EXPECT_STREQ(record->szUpgradePath, "");
        } else {
            EXPECT_STREQ(szError, "") << "the message field lies beyond the item";
        }
        ExpectAllocatorBalanced(c.pszStatus);
    }
}

TEST_F(VersionQuery, LongAnswerFieldsAreCutToTheirDestinations)
{
    // Fields 7 to 9 shrink from 100 to 63 bytes and the path from 300 to 259, which leaves one
    // byte for the terminator. The notes fit their 1024 bytes and must come through whole.
    Answer().field7 = std::string(100, '7');
    Answer().field8 = std::string(100, '8');
    Answer().field9 = std::string(100, '9');
    Answer().notes = std::string(600, 'n');
    Answer().path = std::string(300, 'p');
    ASSERT_EQ(Query(), 0);
    EXPECT_EQ(std::string(record->szAnswerField7), std::string(63, '7'));
    EXPECT_EQ(std::string(record->szAnswerField8), std::string(63, '8'));
    EXPECT_EQ(std::string(record->szAnswerField9), std::string(63, '9'));
    EXPECT_EQ(std::string(record->szUpgradeNotes), std::string(600, 'n'));
    EXPECT_EQ(std::string(record->szUpgradePath), std::string(259, 'p'));
    EXPECT_EQ(record->iVersionState, 1) << "the field after the path";
    ExpectAllocatorBalanced("long fields");
}

TEST_F(VersionQuery, RefusalsGiveMinusTwoOnlyForTradingHours)
{
    struct Case {
        std::string code;
        int nResult;
    } const cases[] = {
        {"13304", -2},  {"  13304", -2}, {"+13304", -2}, {"13304abc", -2}, {"13305", -1},
        {"-13304", -1}, {"", -1},        {"abc", -1},    {"0", -1},        {"0013304", -2},
    };
    for (const Case& c : cases) {
        Answer().outcome = AnswerScenario::kRefuse;
        Answer().code = c.code;
        Answer().message = "refused " + c.code;
        auto before = BytesOf(*record);
        EXPECT_EQ(Query(), c.nResult) << "code \"" << c.code << "\"";
        EXPECT_EQ(std::string(szError), "refused " + c.code);
        EXPECT_EQ(BytesOf(*record), before) << c.code;
        ExpectAllocatorBalanced("code " + c.code);
    }
}

TEST_F(VersionQuery, TheCodeIsReadFromAtMost19Bytes)
{
    // Digits past the 19th do not reach the number.
    Answer().outcome = AnswerScenario::kRefuse;
    // 14 zeros and "13304" make 19 bytes, so the "9" behind them is dropped and the number is
    // still 13304. With 15 zeros the cut takes the final 4, leaving 1330, which is not the
    // trading-hours code.
    Answer().code = std::string(14, '0') + "13304" + "9";
    EXPECT_EQ(Query(), -2);
    Answer().code = std::string(15, '0') + "13304";
    EXPECT_EQ(Query(), -1);
}

TEST_F(VersionQuery, TheErrorTextIsCutToTheCallersBuffer)
{
    Answer().outcome = AnswerScenario::kRefuse;
    Answer().code = "13304";
    Answer().message = std::string(400, 'm');
    // Ten bytes hold nine of the 400 characters and the terminator.
    char szSmall[10];
    EXPECT_EQ(QueryVersionInfo(*record, szSmall, sizeof szSmall, 2, 0), -2);
    EXPECT_STREQ(szSmall, "mmmmmmmmm");
    // With a null buffer of size 0 there is nowhere to put the text, yet the result is still -2
    // and the blocks must still be freed.
    EXPECT_EQ(QueryVersionInfo(*record, nullptr, 0, 2, 0), -2);
    ExpectAllocatorBalanced("small buffers");
}

TEST(VersionQueryFailure, EachFailureHasItsTextFreesEverythingAndLeavesTheRecordAsItWas)
{
    using Setup = void (*)(HostSession&);
    struct Case {
        const char* pszName;
        Setup setup;
        const char* pszError;
        int nDoFunctionCalls;
    } const cases[] = {
        // The host's own text is replaced by the module's.
        {"\"_DoFunction\" fails",
         [](HostSession& s) {
             s.CurrentScenario().communication.bDoFunctionFails = true;
             s.CurrentScenario().communication.failText = "the host's own text, quite long";
         },
         "创建请求命令失败！", 1},
        {"success with an empty answer chain",
         [](HostSession& s) { s.CurrentScenario().answer3001.outcome = AnswerScenario::kNone; },
         "请求命令发生异常错误！", 1},
        {"no request number",
         [](HostSession& s) { s.CurrentScenario().communication.nFirstRequestNo = 0; },
         "增加请求命令失败！", 0},
        // The blocks of one query in order: the command, its request item,
        // and the host's two answer items.
        {"no memory for the command", [](HostSession& s) { s.Allocator().RefuseAllocation(1); },
         "创建请求命令失败！", 0},
        {"no address for the command",
         [](HostSession& s) {
             s.FrameWindow().SetRefusalClaimsSuccess(true);
             s.Allocator().RefuseAllocation(1);
         },
         "创建请求命令失败！", 0},
        {"no memory for the request item",
         [](HostSession& s) { s.Allocator().RefuseAllocation(2); }, "增加请求命令失败！", 0},
        {"no address for the request item",
         [](HostSession& s) {
             s.FrameWindow().SetRefusalClaimsSuccess(true);
             s.Allocator().RefuseAllocation(2);
         },
         "增加请求命令失败！", 0},
        {"no memory for the first answer",
         [](HostSession& s) { s.Allocator().RefuseAllocation(3); }, "创建请求命令失败！", 1},
        {"no memory for the second answer",
         [](HostSession& s) { s.Allocator().RefuseAllocation(4); }, "创建请求命令失败！", 1},
    };
    for (const Case& c : cases) {
        LinkedStaticModule module;
        auto record = NewRecord();
        PrepareAsTheNotice(*record);
        auto before = BytesOf(*record);
        c.setup(module.session);
        char szError[64] = "";

        EXPECT_EQ(QueryVersionInfo(*record, szError, sizeof szError, 2, 0), -1) << c.pszName;
        EXPECT_EQ(GbkText(szError), GbkText(c.pszError)) << c.pszName;
        EXPECT_EQ(module.session.Communication().DoFunctionCalls(), c.nDoFunctionCalls)
            << c.pszName;
        EXPECT_EQ(BytesOf(*record), before) << c.pszName;
        const GuardAllocator& allocator = module.session.Allocator();
        EXPECT_TRUE(allocator.Clean()) << c.pszName;
        EXPECT_EQ(allocator.Counts().nAllocations, allocator.Counts().nFrees) << c.pszName;
    }
}

TEST_F(VersionQuery, RepeatedQueriesUseNewRequestNumbersAndKeepTheAllocatorBalanced)
{
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Query(), 0);
        std::string start = "R|00-1A-2B-3C-4D-5E|" + std::to_string(57 + i) + "|3001|";
        // rfind with position 0 can match only at the start of the request, which makes this a
        // prefix test; the numbers run from 57 to 61.
        EXPECT_EQ(module.session.Server().LastRequest().rfind(start, 0), 0u) << i;
    }
    // Four blocks per query, the command, its request item and two answer items, make 20.
    EXPECT_EQ(Allocator().Counts().nAllocations, 5 * 4);
    ExpectAllocatorBalanced("five queries");
}

}   // namespace
