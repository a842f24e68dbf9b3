// Scenario files: the shipped ones, the embedded default, and the reader's
// general access for sections that later parts of the host add.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "host/demo/ConsoleText.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/HostSession.h"
#include "host/sim/Scenario.h"
#include "host/sim/ScenarioFile.h"
#include "peers/BrenmoorRecord.h"
#include "tests/support/GbkText.h"

namespace {

// A scenario passes through two stages here: ScenarioFile reads and decodes the bytes and gives
// access by section and key, then ReadScenario turns that into a Scenario and lists the problems
// it finds. The tests feed it the shipped files, the embedded default and temporary files written
// by OwnFile. Whole scenarios are compared as the text that Describe makes of them, and problems
// as complete lists, so the wording and the order of the messages are fixed by these tests.
std::string Shipped(const char* pszName)
{
    return ExecutableDirectory() + "\\scenarios\\" + pszName;
}

// Every value of a scenario, as one text that two scenarios can be compared by.
GbkText Describe(const Scenario& s)
{
    // A value that is not written here is not compared, so a new field of Scenario needs its place
    // in this text, or the tests that compare a whole scenario will miss a difference in it.
    std::ostringstream out;
    const UpdateDataScenario& u = s.update;
    out << u.bFails << '|' << u.iVersionState << '|' << u.displayText << '|' << u.answerField7
        << '|' << u.upgradeNotes << '|' << u.upgradePath << '|' << u.toolArg2 << '|' << u.toolArg3
        << '|' << u.toolArg4 << '|' << u.toolArg5 << '|' << u.iToolArg8 << '|' << u.toolArg9 << '|'
        << u.toolArg10 << '|' << u.toolArg11 << '\n';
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
    // Each line brings its own separator, so an empty line still shows and the number of lines
    // counts.
    for (const std::string& line : a.lines)
        out << '|' << line;
    return out.str();
}

// The names in the temporary folder.
std::vector<std::string> TemporaryFiles()
{
    char szDir[MAX_PATH] = {};
    // The path comes with its closing backslash, so the pattern needs only the star.
    GetTempPathA(MAX_PATH, szDir);
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA((std::string(szDir) + "*").c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileA has already delivered the first entry, so it is stored before the next one is
    // asked for.
    do {
        names.push_back(found.cFileName);
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);
    // The system promises no order, and two listings are compared element by element.
    std::sort(names.begin(), names.end());
    return names;
}

// A scenario file of the test's own, removed afterwards.
class OwnFile {
public:
    // Takes bytes and not text: the contents may hold zeros, byte order marks or invalid
    // characters, and must reach the disk as given.
    explicit OwnFile(const std::string& bytes)
    {
        char szDir[MAX_PATH], szPath[MAX_PATH];
        GetTempPathA(MAX_PATH, szDir);
        // With 0 as its number the system picks an unused name and creates the empty file, which
        // is then opened again and filled.
        GetTempFileNameA(szDir, "tst", 0, szPath);
        m_path = szPath;
        // Binary mode, for text mode would turn each line feed of the contents into a carriage
        // return and a line feed, and break the UTF-16 forms.
        std::FILE* pFile = std::fopen(szPath, "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), pFile);
        std::fclose(pFile);
    }
    ~OwnFile() { DeleteFileA(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

TEST(Scenario, TheEmbeddedDefaultIsTheShippedUpgradeAvailableFile)
{
    // Without a path the reader takes the embedded scenario, which counts as existing.
    ScenarioFile embedded;
    ScenarioFile shipped(Shipped("upgrade-available.ini"));
    ASSERT_TRUE(embedded.Exists());
    ASSERT_TRUE(shipped.Exists()) << shipped.Path();
    EXPECT_EQ(Describe(ReadScenario(embedded)), Describe(ReadScenario(shipped)));

    Scenario s = ReadScenario(embedded);
    // The comparison above would also hold if both were read wrongly in the same way, so some
    // values are checked by themselves.
    EXPECT_EQ(s.update.iVersionState, 1);
    EXPECT_EQ(GbkText(s.update.upgradeNotes),
              GbkText("1. 新增条件单与预埋单功能。\n2. 修正行情刷新偶尔停顿的问题。"));
    EXPECT_EQ(s.update.upgradePath, "D:\\Halverin\\Upgrade\\6.2.0.118\\");
    EXPECT_EQ(GbkText(s.login.field2), GbkText("江城营业部"));
    EXPECT_EQ(s.communication.macAddress, "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(s.communication.nFirstRequestNo, 57);
    EXPECT_EQ(s.answer3001.outcome, AnswerScenario::kSuccess);
    EXPECT_EQ(s.answer3001.field7, "6.2.0.118");
    EXPECT_TRUE(s.answer3001.bPathLine);
    EXPECT_EQ(s.answer3001.nFieldCount, 14);
}

// The default is read from memory: nothing is written for it, so nothing
// can stay behind.
TEST(Scenario, TheEmbeddedDefaultLeavesNoFileBehind)
{
    // Listed before the reader exists, then compared while it lives and after it is gone: a
    // temporary file would show even if the reader removed it at its end.
    const std::vector<std::string> before = TemporaryFiles();
    {
        ScenarioFile embedded;
        EXPECT_TRUE(embedded.Path().empty());
        EXPECT_TRUE(embedded.Problems().empty());
        EXPECT_EQ(TemporaryFiles(), before);
    }
    EXPECT_EQ(TemporaryFiles(), before);
}

TEST(Scenario, EveryShippedFileSaysWhatItsNameSays)
{
    struct Case {
        const char* pszFile;
        int iVersionState;
        AnswerScenario::Outcome outcome;
        // Empty where the file gives no refusal code.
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
        EXPECT_EQ(s.login.field1, "310012345678") << c.pszFile;
        EXPECT_EQ(s.communication.nFirstRequestNo, 57) << c.pszFile;
        // A refusal needs a message, a failing call its text and a line scenario its lines;
        // without them the file would not show what it is named for.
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
    Scenario expected;
    // The path line is on in a plain Scenario, but the reader turns it on only when the file has
    // the key. The other values must equal the defaults.
    expected.answer3001.bPathLine = false;   // no Path key, no path line
    EXPECT_EQ(Describe(ReadScenario(missing)), Describe(expected));
}

TEST(Scenario, TheReaderGivesAnySectionTextsNumbersAndLines)
{
    // clang-format off
    OwnFile own("[Tool]\r\n"
                "Reason=工具的原因\r\n"
                "Result=-7\r\n"
                "Single=one line\r\n"
                "Several.1=first\r\n"
                "Several.2=\r\n"
                "Several.3=third\r\n"
                "Several.5=not reached\r\n"
                "Long=" + std::string(10000, 'L') + "\r\n"
                "[Answer3001]\r\n"
                "Outcome=Nonsense\r\n");
    // clang-format on
    ScenarioFile file(own.Path(), "own.ini");
    // These are the faults of the file as a whole, such as its encoding or a broken line. Unknown
    // keys and bad values come to light only in ReadScenario, which knows what each section may
    // hold.
    EXPECT_TRUE(file.Problems().empty());
    EXPECT_TRUE(file.Has("Tool", "Reason"));
    EXPECT_FALSE(file.Has("Tool", "Absent"));
    EXPECT_EQ(GbkText(file.Text("Tool", "Reason")), GbkText("工具的原因"));
    EXPECT_EQ(file.Text("Tool", "Absent", "fallback"), "fallback");
    EXPECT_EQ(file.Number("Tool", "Result", 0), -7);
    EXPECT_EQ(file.Number("Tool", "Absent", 42), 42);
    // With no numbered keys, Lines falls back to the plain key.
    EXPECT_EQ(file.Lines("Tool", "Single"), "one line");
    // The numbered keys are joined by line feeds. The empty second one counts as a line; the
    // missing fourth ends the list, so the fifth is not reached.
    EXPECT_EQ(file.Lines("Tool", "Several"), "first\n\nthird");
    // Long values are read whole, not cut at some buffer's size.
    EXPECT_EQ(file.Text("Tool", "Long"), std::string(10000, 'L'));
    // As a scenario, an outcome the server does not know is refused, and so
    // are the keys the tool does not have; the outcome stays the default.
    std::vector<std::string> problems;
    // A bad outcome does not stop the reading: it is reported, and the default stands in its
    // place.
    EXPECT_EQ(ReadScenario(file, &problems).answer3001.outcome, AnswerScenario::kSuccess);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "scenario: own.ini, line 11, [Answer3001] Outcome: \"Nonsense\" is "
                            "none of Success, Refuse, Lines, None",
                            "scenario: own.ini, line 4, [Tool] Single: unknown key"
                            " (the keys of [Tool]: Result, Reason, Unterminated)",
                            "scenario: own.ini, line 5, [Tool] Several.1: unknown key"
                            " (the keys of [Tool]: Result, Reason, Unterminated)",
                            "scenario: own.ini, line 6, [Tool] Several.2: unknown key"
                            " (the keys of [Tool]: Result, Reason, Unterminated)",
                            "scenario: own.ini, line 7, [Tool] Several.3: unknown key"
                            " (the keys of [Tool]: Result, Reason, Unterminated)",
                            "scenario: own.ini, line 8, [Tool] Several.5: unknown key"
                            " (the keys of [Tool]: Result, Reason, Unterminated)",
                            "scenario: own.ini, line 9, [Tool] Long: unknown key"
                            " (the keys of [Tool]: Result, Reason, Unterminated)",
                        }));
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
    // The comment and the blank line are dropped; the others come back as they were written, key
    // and value in one text.
    EXPECT_EQ(GbkTextsOf(file.Section("Tool")), (GbkTexts{"Result=0", "Reason=升级包校验失败"}));
    // The key Result stands in both sections, and each section gives its own.
    EXPECT_EQ(file.Section("Other"), std::vector<std::string>{"Result=1"});
    EXPECT_TRUE(file.Section("Absent").empty());
}

// Each file holds one mistake, and the reader says which, where: the
// message names the file, the line and the key. The host refuses such a
// file before it sets anything up (exit status 1, see HostClientRefusalTest).
TEST(Scenario, EachMistakeInAFileIsOneMessageNamingItsLineAndKey)
{
    // One byte more than the 63 that fit a field of 64 bytes with its terminating zero.
    const std::string k64(64, 'x');
    // Thirty lines whose sixth holds the first Chinese character ("升",
    // in UTF-8 and in GBK), with the [UpdateData] section open at the end.
    std::string kThirtyLines = "[UpdateData]\r\n";
    std::string kThirtyLinesGbk = kThirtyLines;
    for (int nLine = 2; nLine <= 30; ++nLine) {
        const std::string comment = "; line " + std::to_string(nLine);
        kThirtyLines += comment + (nLine >= 6 ? " \xE5\x8D\x87" : "") + "\r\n";
        kThirtyLinesGbk += comment + (nLine >= 6 ? " \xC9\xFD" : "") + "\r\n";
    }
    struct Case {
        // Contents with zero bytes are given with their length, or the string would end at the
        // first zero. The last row counts 7 to take in the literal's own terminating zero, which
        // makes the number of bytes odd.
        std::string content;
        // One mistake may have consequences that are listed too: an unclosed section line leaves
        // the next key outside any section, and then the file has nothing to run. Lengths are
        // those of the finished text: notes of 600 and 423 bytes with a line feed make 1024, and a
        // refusal adds 23 bytes to its message of 1010, 11 of them for the longest request number,
        // which makes 1033.
        std::vector<std::string> problems;   // without "scenario: x.ini"
    } const cases[] = {
        {"", {" is empty: there is nothing to run"}},
        {"   \r\n\r\n; only a comment\r\n",
         {" holds no [section] with a key=value: there is nothing to run"}},
        {"just some words\r\n",
         {", line 1: neither a [section], a key=value nor a ; comment",
          " holds no [section] with a key=value: there is nothing to run"}},
        {std::string("MZ\x90\0\x03\0\0\0", 8),
         {", line 1: a zero byte, which no text holds (not a text file? UTF-16 needs its byte "
          "order mark)"}},
        {"VersionState=1\r\n[UpdateData]\r\nFails=0\r\n",
         {", line 1: VersionState stands before any [section]"}},
        {"[UpdateData\r\nVersionState=1\r\n",
         {", line 1: a section line without its closing \"]\"",
          ", line 2: VersionState stands before any [section]",
          " holds no [section] with a key=value: there is nothing to run"}},
        {"[UpdateData]\r\n=1\r\nFails=0\r\n", {", line 2: a value without a key before its \"=\""}},
        {"[UpdateData]\r\nVersionState=2147483648\r\n",
         {", line 2, [UpdateData] VersionState: 2147483648 does not fit a 32-bit number "
          "(-2147483648 to 2147483647)"}},
        {"[UpdateData]\r\nVersionState=99999999999999999999\r\n",
         {", line 2, [UpdateData] VersionState: 99999999999999999999 does not fit a 32-bit "
          "number (-2147483648 to 2147483647)"}},
        {"[UpdateData]\r\nVersionState=abc\r\n",
         {", line 2, [UpdateData] VersionState: \"abc\" is not a whole number"}},
        {"[UpdateData]\r\nToolArg8=12abc\r\n",
         {", line 2, [UpdateData] ToolArg8: \"12abc\" is not a whole number"}},
        {"[UpdateData]\r\nFails=2\r\n", {", line 2, [UpdateData] Fails: 2 is neither 0 nor 1"}},
        {"[Communication]\r\nFirstRequestNo=4294967296\r\n",
         {", line 2, [Communication] FirstRequestNo: 4294967296 does not fit a 32-bit number "
          "(-2147483648 to 2147483647)"}},
        {"[Communication]\r\nDoFunction=Fial\r\n",
         {", line 2, [Communication] DoFunction: \"Fial\" is none of Fail"}},
        {"[Answer3001]\r\nOutcome=Maybe\r\n",
         {", line 2, [Answer3001] Outcome: \"Maybe\" is none of Success, Refuse, Lines, None"}},
        {"[Answer3001]\r\nFieldCount=2147483647\r\n",
         {", line 2, [Answer3001] FieldCount: 2147483647 is more than the 1023 fields an answer "
          "line can carry"}},
        {"[Answer3001]\r\nFieldCount=1024\r\n",
         {", line 2, [Answer3001] FieldCount: 1024 is more than the 1023 fields an answer line "
          "can carry"}},
        {"[Answer3001]\r\nFieldCount=-1\r\n",
         {", line 2, [Answer3001] FieldCount: -1 is less than 0: a count of fields cannot be "
          "negative"}},
        {"[Answer3001]\r\nFieldCount=-5\r\n",
         {", line 2, [Answer3001] FieldCount: -5 is less than 0: a count of fields cannot be "
          "negative"}},
        {"[Answer3001]\r\nField7=" + k64 + "\r\n",
         {", line 2, [Answer3001] Field7: 64 bytes, more than the 63 that the update record's "
          "field of 64 bytes holds with its terminating zero"}},
        {"[Answer3001]\r\nNotes.1=" + std::string(10000, 'n') + "\r\n",
         {", line 2, [Answer3001] Notes.1: 10000 bytes, more than the 1023 that the update "
          "record's field of 1024 bytes holds with its terminating zero"}},
        {"[UpdateData]\r\nUpgradeNotes.1=" + std::string(600, 'n') +
             "\r\nUpgradeNotes.2=" + std::string(423, 'n') + "\r\n",
         {", line 2, [UpdateData] UpgradeNotes.1: with UpgradeNotes.2 and the line feeds between "
          "them, 1024 bytes, more than the 1023 that the update record's field of 1024 bytes "
          "holds with its terminating zero"}},
        {"[LoginInfo]\r\nField1=12345678901234567\r\n",
         {", line 2, [LoginInfo] Field1: 17 bytes, more than the 16 that the login block's field "
          "of 17 bytes holds with its terminating zero"}},
        {"[Answer3001]\r\nOutcome=Refuse\r\nMessage=" + std::string(1010, 'm') + "\r\n",
         {", line 1, [Answer3001]: the refusal would take 1033 bytes with the longest request "
          "number, more than the 1023 that an answer line's item of 1024 bytes holds with its "
          "terminating zero"}},
        {"[Answer3001]\r\nOutcome=Lines\r\nLine.1=" + std::string(1024, 'l') + "\r\n",
         {", line 3, [Answer3001] Line.1: 1024 bytes, more than the 1023 that an answer line's "
          "item of 1024 bytes holds with its terminating zero"}},
        {"[Tool]\r\nResult=yes\r\n", {", line 2, [Tool] Result: \"yes\" is not a whole number"}},
        // An unknown key is answered with the keys its section has.
        {"[Answer3001]\r\nFeild7=6.2.0.118\r\n",
         {", line 2, [Answer3001] Feild7: unknown key (the keys of [Answer3001]: Outcome, Field7, "
          "Field8, Field9, Notes (or Notes.1, Notes.2 and on), FieldCount, Path, Code, Message, "
          "Line.1, Line.2 and on)"}},
        {"[Communication]\r\nFail=1\r\n",
         {", line 2, [Communication] Fail: unknown key (the keys of [Communication]: MacAddress, "
          "FirstRequestNo, DoFunction, FailText, AnswersOverrun)"}},
        {"[UpdateData]\r\nState=1\r\n",
         {", line 2, [UpdateData] State: unknown key (the keys of [UpdateData]: Fails, "
          "VersionState, DisplayText, AnswerField7, UpgradeNotes (or UpgradeNotes.1, "
          "UpgradeNotes.2 and on), UpgradePath, ToolArg2, ToolArg3, ToolArg4, ToolArg5, ToolArg8, "
          "ToolArg9, ToolArg10, ToolArg11)"}},
        {"[LoginInfo]\r\nField5=x\r\n",
         {", line 2, [LoginInfo] Field5: unknown key (the keys of [LoginInfo]: Fails, Field1, "
          "Field2, Field3, Field4)"}},
        {"[Answr3001]\r\nOutcome=None\r\n",
         {", line 1, [Answr3001]: unknown section (the sections are UpdateData, LoginInfo, "
          "Communication, Answer3001, Tool)"}},
        {"[Answer3001]\r\nNotes.1=a\r\nNotes.3=c\r\n",
         {", line 3, [Answer3001] Notes.3: never read: the numbered keys Notes.1, Notes.2 and on "
          "stop at the first one missing"}},
        {"[Answer3001]\r\nNotes=a\r\nNotes.1=b\r\n",
         {", line 3, [Answer3001] Notes.1: never read: Notes is given itself"}},
        {"[UpdateData]\r\nVersionState=1\r\nversionstate=2\r\n",
         {", line 3: [UpdateData] versionstate again (first on line 2): a key may be given once"}},
        {"[UpdateData]\r\nVersionState=1\r\n[updatedata]\r\nFails=1\r\n",
         {", line 3: [updatedata] again (first on line 1): a section may be given once"}},
        // A Latin-1 byte is neither GBK nor UTF-8.
        {"[UpdateData]\r\nDisplayText=caf\xE9\r\n",
         {", line 2: neither GBK nor UTF-8 (write the file in GBK, UTF-8, or UTF-16 with a byte "
          "order mark)"}},
        // A bad byte is reported at its own line, in a UTF-8 file as in a
        // GBK one, not at the first line the other encoding cannot read.
        {kThirtyLines + "DisplayText=\xE5\x8D\x87\xFF\r\n",
         {", line 31: not valid UTF-8, which the lines before it are (write the file in GBK, "
          "UTF-8, or UTF-16 with a byte order mark)"}},
        {kThirtyLinesGbk + "DisplayText=\xC9\xFD\xFF\r\n",
         {", line 31: neither GBK nor UTF-8 (write the file in GBK, UTF-8, or UTF-16 with a byte "
          "order mark)"}},
        // UTF-8 with a character beyond GBK.
        {"[UpdateData]\r\nDisplayText=\xF0\x9F\x98\x80\r\n",
         {", line 2: the character U+1F600 has no GBK form (the host's texts are GBK)"}},
        {"\xEF\xBB\xBF[UpdateData]\r\nDisplayText=\xC0\xAF\r\n",
         {", line 2: not valid UTF-8, as the file's byte order mark says it is"}},
        {std::string("\xFF\xFE[\0U\0", 7),
         {": an odd number of bytes, which UTF-16LE (as its byte order mark says) cannot have"}},
    };
    for (const Case& c : cases) {
        // The first 60 bytes are enough to tell the row, where some contents run to 10000.
        SCOPED_TRACE(c.content.substr(0, 60));
        OwnFile own(c.content);
        // The second argument is the name used in messages; with it they do not depend on the
        // random name of the temporary file.
        ScenarioFile file(own.Path(), "x.ini");
        std::vector<std::string> expected;
        for (const std::string& problem : c.problems)
            expected.push_back("scenario: x.ini" + problem);
        std::vector<std::string> problems;
        // The list takes in the faults found while the file was loaded as well as those in its
        // values.
        ReadScenario(file, &problems);
        // The whole lists are compared, so an extra message fails the row just as a missing one
        // does.
        EXPECT_EQ(GbkTextsOf(problems), GbkTextsOf(expected));
    }
}

TEST(Scenario, AFileThatIsNotThereOrAFolderIsNamedAsGiven)
{
    const std::string missing = ExecutableDirectory() + "\\scenarios\\no-such-file.ini";
    struct Case {
        // An empty name leaves the path to stand alone in the message; a given name comes first,
        // with the path in brackets.
        std::string path, name, problem;
    } const cases[] = {
        {missing, "", "scenario: " + missing + " does not exist"},
        {missing, "no-such-file", "scenario: no-such-file (" + missing + ") does not exist"},
        {ExecutableDirectory() + "\\scenarios", "scenarios",
         "scenario: scenarios (" + ExecutableDirectory() + "\\scenarios) is a folder, not a file"},
    };
    for (const Case& c : cases) {
        ScenarioFile file(c.path, c.name);
        // A folder does not count as an existing scenario, though its path is there.
        EXPECT_FALSE(file.Exists());
        std::vector<std::string> problems;
        // Reading goes on without a file and yields the defaults, so a caller learns of the
        // failure from the problems or from Exists, not from the scenario.
        ReadScenario(file, &problems);
        EXPECT_EQ(GbkTextsOf(problems), GbkTexts{c.problem});
    }
}

// The shipped files are GBK and hold no mistake; the same text in UTF-8
// (with or without a byte order mark) or UTF-16 reads the same.
TEST(Scenario, EveryShippedFileReadsAlikeInEachEncoding)
{
    // The same ten files as in the table of EveryShippedFileSaysWhatItsNameSays; a new shipped
    // file belongs in both lists.
    const char* const names[] = {"upgrade-available.ini", "up-to-date.ini",
                                 "server-error.ini",      "too-old.ini",
                                 "trading-hours.ini",     "refused.ini",
                                 "server-fails.ini",      "malformed-answer.ini",
                                 "tool-fails.ini",        "long-notes.ini"};
    for (const char* pszName : names) {
        SCOPED_TRACE(pszName);
        ScenarioFile shipped(Shipped(pszName));
        std::vector<std::string> problems;
        const GbkText expected = Describe(ReadScenario(shipped, &problems));
        EXPECT_EQ(shipped.Encoding(), ScenarioEncoding::kGbk);
        // The message after the check is evaluated only when the check fails, and then the list
        // has a first entry.
        EXPECT_TRUE(problems.empty()) << problems.front();

        std::string gbk;
        ASSERT_TRUE(ReadFileBytes(shipped.Path(), &gbk));
        const std::string utf8 = GbkToUtf8(gbk);
        // Plain ASCII has the same bytes in GBK and UTF-8, and the encoding found for the
        // converted file would then prove nothing.
        ASSERT_NE(utf8, gbk);   // every shipped file holds Chinese text
        // No character takes more UTF-16 units than UTF-8 bytes, so the byte count is room enough.
        // The string is then cut to the number of units the conversion returns.
        std::wstring wide(utf8.size(), L'\0');
        wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                                            static_cast<int>(utf8.size()), &wide[0],
                                                            static_cast<int>(wide.size()))));
        // Each begins with its byte order mark, without which the reader does not take a file for
        // UTF-16.
        std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
        for (wchar_t w : wide) {
            // The low byte goes first in one form and last in the other: U+5347 becomes 47 53 and
            // 53 47.
            utf16le += static_cast<char>(w & 0xFF);
            utf16le += static_cast<char>(w >> 8);
            utf16be += static_cast<char>(w >> 8);
            utf16be += static_cast<char>(w & 0xFF);
        }
        struct Form {
            std::string bytes;
            // What the reader must find out by itself from the bytes.
            ScenarioEncoding encoding;
        } const forms[] = {
            {utf8, ScenarioEncoding::kUtf8},
            {"\xEF\xBB\xBF" + utf8, ScenarioEncoding::kUtf8Bom},
            {utf16le, ScenarioEncoding::kUtf16Le},
            {utf16be, ScenarioEncoding::kUtf16Be},
        };
        for (const Form& form : forms) {
            SCOPED_TRACE(EncodingName(form.encoding));
            OwnFile own(form.bytes);
            ScenarioFile file(own.Path());
            std::vector<std::string> formProblems;
            // The values are kept in GBK whatever the file was written in, so the description must
            // equal that of the shipped file.
            EXPECT_EQ(Describe(ReadScenario(file, &formProblems)), expected);
            EXPECT_EQ(file.Encoding(), form.encoding);
            EXPECT_TRUE(formProblems.empty()) << GbkText(formProblems.front());
            // Describe leaves out the tool's section, so its lines are compared here on their own.
            EXPECT_EQ(GbkTextsOf(file.Section("Tool")), GbkTextsOf(shipped.Section("Tool")));
        }
    }
}

TEST(Scenario, ASessionReadsItsFileAndKeepsItForLaterSections)
{
    HostSession session(Shipped("trading-hours.ini"));
    EXPECT_EQ(session.CurrentScenario().answer3001.code, "13304");
    // The session keeps the reader after it has made its Scenario, so a section that Scenario has
    // no fields for can still be read from the same file.
    EXPECT_EQ(GbkText(session.File().Text("Answer3001", "Message")),
              GbkText("交易时间内不准升级，请收市后再试。"));
}

}   // namespace
