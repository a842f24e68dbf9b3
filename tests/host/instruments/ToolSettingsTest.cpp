// The tool's settings for a run and the calls it records, against the real
// tool stand-in copied into a folder of the test's own.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/instruments/ToolCallLog.h"
#include "host/instruments/ToolSettings.h"
#include "host/sim/ScenarioFile.h"
#include "notice/UpgradeToolLaunch.h"
#include "peers/BrenmoorRecord.h"
#include "tests/support/GbkText.h"
#include "tests/support/TempFolder.h"

namespace {

// Binary mode keeps each \r\n as written, which the byte-for-byte comparison of the ini file
// relies on; trunc drops what the file held before.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

std::string Bytes(const std::string& path)
{
    std::string bytes;
    ReadFileBytes(path, &bytes);
    return bytes;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The tool copied into the folder, loaded for one test.
class ToolCopy {
public:
    explicit ToolCopy(const TempFolder& folder)
    {
        EXPECT_TRUE(folder.CopyBuilt("Brenmoor.dll", "Brenmoor.dll"));
        m_hTool = LoadLibraryA(folder.File("Brenmoor.dll").c_str());
        m_pfnStart = m_hTool ? reinterpret_cast<StartUpgradeProc>(
                                   reinterpret_cast<void*>(GetProcAddress(m_hTool, kToolEntryName)))
                             : nullptr;
        EXPECT_NE(m_pfnStart, nullptr);
    }
    ~ToolCopy()
    {
        if (m_hTool)
            FreeLibrary(m_hTool);
    }
    ToolCopy(const ToolCopy&) = delete;
    ToolCopy& operator=(const ToolCopy&) = delete;

    // The tool's result with the reason it left in a buffer that starts as
    // "untouched".
    std::pair<int, std::string> Start(const char* pszSystemName)
    {
        char szError[1024] = "untouched";
        int nResult = m_pfnStart ? m_pfnStart(pszSystemName, "", "", "", "", kToolExtensions, "", 0,
                                              "", "", "", szError, sizeof szError)
                                 : -1;
        return {nResult, szError};
    }

private:
    HMODULE m_hTool = nullptr;
    StartUpgradeProc m_pfnStart = nullptr;
};

TEST(ToolSettings, TheScenariosToolSectionIsWhatTheToolAnswersForTheRun)
{
    struct Case {
        const char* pszScenario;
        int nResult;
        const char* pszReason;
    } const cases[] = {
        {"[Tool]\r\nResult=0\r\nReason=升级包校验失败，请重新下载后再试。\r\n", 0,
         "升级包校验失败，请重新下载后再试。"},
        {"[Tool]\r\n; a comment is no setting\r\nResult=1\r\n", 1, "untouched"},
        {"[Tool]\r\nReason=只有原因\r\n", 1, "只有原因"},
        // Without the section the tool answers on its defaults, whatever
        // the file said before the run.
        {"[UpdateData]\r\nVersionState=1\r\n", 1, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GbkText(c.pszScenario));
        TempFolder folder;
        ASSERT_TRUE(folder.Exists());
        std::string scenarioPath = folder.File("scenario.ini");
        WriteBytes(scenarioPath, c.pszScenario);
        std::string before = "[xStartUpgrade]\r\nResult=0\r\nReason=earlier run\r\n";
        WriteBytes(folder.File("Brenmoor.ini"), before);
        {
            ScenarioFile scenario(scenarioPath);
            ToolSettings settings(scenario, folder.Path());
            EXPECT_TRUE(settings.IsApplied());
            ToolCopy tool(folder);
            auto answer = tool.Start("halverin");
            EXPECT_EQ(answer.first, c.nResult);
            EXPECT_EQ(GbkText(answer.second), GbkText(c.pszReason));
        }
        EXPECT_EQ(Bytes(folder.File("Brenmoor.ini")), before) << "the earlier file is back";
    }
}

TEST(ToolSettings, AFileThatWasNotThereIsNotThereAfterwards)
{
    TempFolder folder;
    std::string scenarioPath = folder.File("scenario.ini");
    WriteBytes(scenarioPath, "[Tool]\r\nResult=0\r\n");
    {
        ScenarioFile scenario(scenarioPath);
        ToolSettings settings(scenario, folder.Path());
        // The line comes without its section header and line ending.
        EXPECT_EQ(settings.Lines(), std::vector<std::string>{"Result=0"});
        EXPECT_TRUE(Exists(settings.Path()));
    }
    EXPECT_FALSE(folder.Contains("Brenmoor.ini"));
}

TEST(ToolCallLog, GivesTheCallsOfTheRunOnlyEachOnce)
{
    TempFolder folder;
    ToolCopy tool(folder);
    // This call comes before the log object exists, which marks where the run begins.
    tool.Start("earlier");
    ToolCallLog log(folder.Path());
    EXPECT_TRUE(log.NewCalls().empty()) << "a call before the run is not the run's";

    tool.Start("first");
    tool.Start("second");
    std::vector<FieldRecord> calls = log.NewCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Get("arg1"), "first");
    EXPECT_EQ(calls[1].Get("arg1"), "second");
    // The DLL runs inside the test, so the process it records is the test's own.
    EXPECT_EQ(calls[1].GetNumber("pid"), static_cast<long long>(GetCurrentProcessId()));
    // NewCalls moves its starting point on: calls already given are not given again, and "third"
    // later comes alone.
    EXPECT_TRUE(log.NewCalls().empty());

    tool.Start("third");
    calls = log.NewCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Get("arg1"), "third");
}

TEST(ToolCallLog, AMissingOrTornLogGivesNoCalls)
{
    TempFolder folder;
    ToolCallLog log(folder.Path());
    EXPECT_TRUE(log.NewCalls().empty());
    // The field itself is whole, as "halverin" has 8 characters; the record is still withheld
    // because its end is missing.
    WriteBytes(folder.File("Brenmoor.log"), "arg1=8:halverin\n");   // no end line
    EXPECT_TRUE(log.NewCalls().empty());
}

}   // namespace
