// Scenario files: the shipped ones, the embedded default, and the reader's
// general access for sections that later parts of the host add.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "host/sim/ExecutableDirectory.h"
#include "host/sim/HostSession.h"
#include "host/sim/Scenario.h"
#include "host/sim/ScenarioFile.h"

namespace {

// Follows scenarios from the text of a file to the values the host works with. ScenarioFile
// answers by section and key, ReadScenario fills a Scenario from it, and HostSession holds both
// for one path. Describe flattens a Scenario into a single string, so two of them can be compared
// at once. Shipped files are read from beside the test executable, while OwnFile writes a
// temporary one where a test needs its own text.
std::string Shipped(const char* pszName)
{
    return ExecutableDirectory() + "\\scenarios\\" + pszName;
}

// Every value of a scenario, as one text that two scenarios can be compared by.
std::string Describe(const Scenario& s)
{
    // A value added to Scenario has to be added here as well, or the tests that compare two
    // descriptions will not notice a difference in it.
    std::ostringstream out;
    const UpdateDataScenario& u = s.update;
    out << u.bFails << '|' << u.iVersionState << '|' << u.displayText << '|' << u.answerField7
        << '|' << u.upgradeNotes << '|' << u.upgradePath << '|' << u.toolArg2 << '|' << u.toolArg3
        << '|' << u.toolArg4 << '|' << u.toolArg5 << '|' << u.iToolArg8 << '|' << u.toolArg9
        << '|' << u.toolArg10 << '|' << u.toolArg11 << '\n';
    const LoginScenario& l = s.login;
    out << l.bFails << '|' << l.field1 << '|' << l.field2 << '|' << l.field3 << '|' << l.field4
        << '\n';
    const CommunicationScenario& c = s.communication;
    out << c.macAddress << '|' << c.nFirstRequestNo << '|' << c.bDoFunctionFails << '|'
        << c.failText << '\n';
    const AnswerScenario& a = s.answer3001;
    out << a.outcome << '|' << a.field7 << '|' << a.field8 << '|' << a.field9 << '|' << a.notes
        << '|' << a.nFieldCount << '|' << a.bPathLine << '|' << a.path << '|' << a.code << '|'
        << a.message;
    for (const std::string& line : a.lines)
        out << '|' << line;
    return out.str();
}

// A scenario file of the test's own, removed afterwards.
class OwnFile {
public:
    explicit OwnFile(const char* pszText)
    {
        char szDir[MAX_PATH], szPath[MAX_PATH];
        GetTempPathA(MAX_PATH, szDir);
        // With 0 as its number, GetTempFileNameA picks a free name and also creates the file, so
        // the destructor has a file to delete even if nothing was written to it.
        GetTempFileNameA(szDir, "tst", 0, szPath);
        m_path = szPath;
        // Binary mode keeps the \r\n of the test texts as written; text mode would turn each into
        // \r\r\n.
        std::FILE* pFile = std::fopen(szPath, "wb");
        std::fputs(pszText, pFile);
        std::fclose(pFile);
    }
    ~OwnFile() { DeleteFileA(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

TEST(Scenario, TheEmbeddedDefaultIsTheShippedUpgradeAvailableFile)
{
    ScenarioFile embedded;
    ScenarioFile shipped(Shipped("upgrade-available.ini"));
    ASSERT_TRUE(embedded.Exists());
    ASSERT_TRUE(shipped.Exists()) << shipped.Path();
    EXPECT_EQ(Describe(ReadScenario(embedded)), Describe(ReadScenario(shipped)));

    // Equal descriptions alone would also come from two files that both read as defaults, so a few
    // values are checked against known ones.
    Scenario s = ReadScenario(embedded);
    EXPECT_EQ(s.update.iVersionState, 1);
    EXPECT_EQ(s.update.upgradeNotes, "1. 新增条件单与预埋单功能。\n2. 修正行情刷新偶尔停顿的问题。");
    EXPECT_EQ(s.update.upgradePath, "D:\\Halverin\\Upgrade\\6.2.0.118\\");
    EXPECT_EQ(s.login.field2, "江城营业部");
    EXPECT_EQ(s.communication.macAddress, "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(s.communication.nFirstRequestNo, 57);
    EXPECT_EQ(s.answer3001.outcome, AnswerScenario::kSuccess);
    EXPECT_EQ(s.answer3001.field7, "6.2.0.118");
    EXPECT_TRUE(s.answer3001.bPathLine);
    EXPECT_EQ(s.answer3001.nFieldCount, 14);
}

TEST(Scenario, TheEmbeddedDefaultsFileGoesAwayWithItsReader)
{
    std::string path;
    {
        ScenarioFile embedded;
        // The path is copied out while the reader lives, because the check after the inner block
        // needs it when the reader is gone.
        path = embedded.Path();
        EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Scenario, EveryShippedFileSaysWhatItsNameSays)
{
    // The code is empty wherever the outcome is not a refusal, and only server-fails.ini sets the
    // last member: there the request itself fails, whatever answer the file describes.
    struct Case {
        const char* pszFile;
        int iVersionState;
        AnswerScenario::Outcome outcome;
        const char* pszCode;
        bool bDoFunctionFails;
    } const cases[] = {
        {"upgrade-available.ini", 1, AnswerScenario::kSuccess, "", false},
        {"up-to-date.ini", 0, AnswerScenario::kSuccess, "", false},
        {"server-error.ini", -1, AnswerScenario::kRefuse, "-1", false},
        {"too-old.ini", 2, AnswerScenario::kSuccess, "", false},
        {"trading-hours.ini", 1, AnswerScenario::kRefuse, "13304", false},
        {"refused.ini", 1, AnswerScenario::kRefuse, "13001", false},
        {"server-fails.ini", 1, AnswerScenario::kSuccess, "", true},
        {"malformed-answer.ini", 1, AnswerScenario::kLines, "", false},
        {"tool-fails.ini", 1, AnswerScenario::kSuccess, "", false},
        {"long-notes.ini", 1, AnswerScenario::kSuccess, "", false},
    };
    for (const Case& c : cases) {
        ScenarioFile file(Shipped(c.pszFile));
        ASSERT_TRUE(file.Exists()) << file.Path();
        Scenario s = ReadScenario(file);
        EXPECT_EQ(s.update.iVersionState, c.iVersionState) << c.pszFile;
        EXPECT_EQ(s.answer3001.outcome, c.outcome) << c.pszFile;
        EXPECT_EQ(s.answer3001.code, c.pszCode) << c.pszFile;
        EXPECT_EQ(s.communication.bDoFunctionFails, c.bDoFunctionFails) << c.pszFile;
        // The login and the first request number are the same in each listed file, so one that
        // lost or changed these keys is caught here.
        EXPECT_EQ(s.login.field1, "310012345678") << c.pszFile;
        EXPECT_EQ(s.communication.nFirstRequestNo, 57) << c.pszFile;
        // Messages, failure texts and raw lines are only required to be there, so their wording
        // can change without touching the table.
        if (c.outcome == AnswerScenario::kRefuse) {
            EXPECT_FALSE(s.answer3001.message.empty()) << c.pszFile;
        }
        if (c.bDoFunctionFails) {
            EXPECT_FALSE(s.communication.failText.empty()) << c.pszFile;
        }
        if (c.outcome == AnswerScenario::kLines) {
            EXPECT_FALSE(s.answer3001.lines.empty()) << c.pszFile;
        }
    }
}

TEST(Scenario, MissingKeysAndAMissingFileReadAsTheirDefaults)
{
    ScenarioFile missing(ExecutableDirectory() + "\\scenarios\\no-such-file.ini");
    EXPECT_FALSE(missing.Exists());
    // A file that is not there is no error: it reads like a fresh Scenario. The reader's fallbacks
    // and the structure's initial values must therefore stay in step, apart from the path line set
    // below.
    Scenario expected;
    expected.answer3001.bPathLine = false;   // no Path key, no path line
    EXPECT_EQ(Describe(ReadScenario(missing)), Describe(expected));
}

TEST(Scenario, TheReaderGivesAnySectionTextsNumbersAndLines)
{
    OwnFile own("[Tool]\r\n"
                "Reason=工具的原因\r\n"
                "Result=-7\r\n"
                "Single=one line\r\n"
                "Several.1=first\r\n"
                "Several.2=\r\n"
                "Several.3=third\r\n"
                "Several.5=not reached\r\n"
                "[Answer3001]\r\n"
                "Outcome=Nonsense\r\n");
    ScenarioFile file(own.Path());
    // Has separates an absent key from a present one, which Text cannot do when the stored text
    // equals its fallback.
    EXPECT_TRUE(file.Has("Tool", "Reason"));
    EXPECT_FALSE(file.Has("Tool", "Absent"));
    EXPECT_EQ(file.Text("Tool", "Reason"), "工具的原因");
    EXPECT_EQ(file.Text("Tool", "Absent", "fallback"), "fallback");
    EXPECT_EQ(file.Number("Tool", "Result", 0), -7);
    EXPECT_EQ(file.Number("Tool", "Absent", 42), 42);
    EXPECT_EQ(file.Lines("Tool", "Single"), "one line");
    // Numbered keys are read from 1 upwards and joined by newlines. The empty Several.2 counts as
    // a line, hence two newlines in a row, and the absent Several.4 ends the run before Several.5
    // is reached. A key without a number, as above, gives its one text.
    EXPECT_EQ(file.Lines("Tool", "Several"), "first\n\nthird");
    // An outcome the server does not know answers as lines, of which there
    // are none.
    EXPECT_EQ(ReadScenario(file).answer3001.outcome, AnswerScenario::kLines);
    EXPECT_TRUE(ReadScenario(file).answer3001.lines.empty());
}

TEST(Scenario, ASectionReadsAsItsLinesInOrderWithoutComments)
{
    OwnFile own("[Tool]\r\n"
                "; how the tool answers\r\n"
                "Result=0\r\n"
                "\r\n"
                "Reason=升级包校验失败\r\n"
                "[Other]\r\n"
                "Result=1\r\n");
    ScenarioFile file(own.Path());
    // The comment and the blank line are dropped, the order is kept, and the next header ends the
    // section, so the Result=1 of the other one does not mix in.
    EXPECT_EQ(file.Section("Tool"), (std::vector<std::string>{"Result=0", "Reason=升级包校验失败"}));
    EXPECT_EQ(file.Section("Other"), std::vector<std::string>{"Result=1"});
    // An absent section gives an empty list, the same as one without entries would.
    EXPECT_TRUE(file.Section("Absent").empty());
}

TEST(Scenario, ASessionReadsItsFileAndKeepsItForLaterSections)
{
    HostSession session(Shipped("trading-hours.ini"));
    EXPECT_EQ(session.CurrentScenario().answer3001.code, "13304");
    // The session's reader still answers after the scenario has been read from it, so another part
    // of the host can fetch a key by section and name without opening the file itself.
    EXPECT_EQ(session.File().Text("Answer3001", "Message"), "交易时间内不准升级，请收市后再试。");
}

}  // namespace
