// The whole road in a real host process: HostClient.exe run headless with
// the real upgrade service installed for the run, the real module, the tool
// stand-in beside it. What the service logged for the host's process id,
// the picture of the notice, the tool's calls, the state file and the
// host's own account of the road are checked afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "base/KernelHandles.h"
#include "contract/ServiceMessage.h"
#include "host/demo/ConsoleText.h"
#include "host/instruments/ToolCallLog.h"
#include "host/instruments/WindowPicture.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/NoticePlacement.h"
#include "peers/BrenmoorRecord.h"
#include "tests/host/demo/HostClientRun.h"

namespace {

// The index of the first line at or after nFrom that begins with the text,
// or the number of lines.
size_t FindLine(const std::vector<std::string>& lines, const std::string& start, size_t nFrom = 0)
{
    for (size_t i = nFrom; i < lines.size(); ++i) {
        if (lines[i].compare(0, start.size(), start) == 0)
            return i;
    }
    return lines.size();
}

// Each step begins a line, after the line of the step before it.
template <size_t N>
::testing::AssertionResult HasStepsInOrder(const std::vector<std::string>& lines,
                                           const std::string (&steps)[N])
{
    size_t nAt = 0;
    for (const std::string& step : steps) {
        nAt = FindLine(lines, step, nAt);
        if (nAt == lines.size())
            return ::testing::AssertionFailure() << "missing, or out of order: " << step << "\n";
    }
    return ::testing::AssertionSuccess();
}

// The host's last line: the service heard the process id from the unload.
std::string ServiceHeard(const std::string& pid)
{
    return "the upgrade service logged for process " + pid + ": control=129 code=129 pid=" + pid +
           " reserved=zero";
}

bool IsServiceInstalled()
{
    ScopedServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    ScopedServiceHandle service(
        manager ? OpenServiceA(manager.Get(), kUpgradeServiceName, SERVICE_QUERY_STATUS) : nullptr);
    return static_cast<bool>(service);
}

std::string ProfileValue(const std::string& file, const char* pszSection, const char* pszKey)
{
    char szValue[64] = {};
    GetPrivateProfileStringA(pszSection, pszKey, "<none>", szValue, sizeof szValue, file.c_str());
    return szValue;
}

// The file's bytes, or a mark for a file that is not there.
std::string BytesOrAbsent(const std::string& path)
{
    std::string bytes;
    return ReadFileBytes(path, &bytes) ? bytes : std::string("<absent>");
}

bool HasPngSignature(const std::string& path)
{
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    std::string bytes;
    return ReadFileBytes(path, &bytes) && bytes.compare(0, 8, kSignature, 8) == 0;
}

TEST(HostRoad, EachRunEndsWithTheServiceHearingTheHostsProcessId)
{
    struct Case {
        const char* pszScenario;   // a shipped name; empty: the embedded default
        const char* pszFirstRow;   // GBK
        bool bStartEnabled;
        const char* pszBox;     // the message box the press shows, if any (GBK)
        const char* pszState;   // what the state file holds afterwards
    } const cases[] = {
        {"", "1. 新增条件单与预埋单功能。", true, nullptr, "<none>"},
        {"trading-hours", "    交易时间内不准升级。", false, nullptr, "-2"},
        {"tool-fails", "1. 新增条件单与预埋单功能。", true, "升级包校验失败，请重新下载后再试。",
         "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.pszScenario ? c.pszScenario : "the embedded default");
        HostClientRun run;
        ASSERT_TRUE(run.Folder().Exists());
        ASSERT_FALSE(run.HostFolder().empty()) << "the host could not be copied";
        const std::string toolSettings = run.HostFolder() + "\\Brenmoor.ini";
        std::string settingsBefore = BytesOrAbsent(toolSettings);
        ToolCallLog toolCalls(run.HostFolder());

        HostClientOutcome outcome = run.Run(c.pszScenario);
        ASSERT_TRUE(outcome.bRan) << outcome.output;
        EXPECT_EQ(outcome.dwExitCode, 0u) << outcome.output;
        const std::string pid = std::to_string(outcome.dwProcessId);

        // The unload reached the service with the host's own process id,
        // once; the service is gone again.
        std::string serviceLog;
        ASSERT_TRUE(ReadFileBytes(run.ServiceLogPath(), &serviceLog)) << outcome.output;
        EXPECT_EQ(LinesOf(serviceLog),
                  std::vector<std::string>{"control=129 code=129 pid=" + pid + " reserved=zero"});
        EXPECT_FALSE(IsServiceInstalled());

        // A PNG of the notice's size.
        EXPECT_TRUE(HasPngSignature(run.PicturePath()));
        WindowPicture picture;
        ASSERT_TRUE(picture.LoadPng(run.PicturePath())) << picture.Error();
        EXPECT_EQ(picture.Width(), kNoticeWidth);
        EXPECT_EQ(picture.Height(), kNoticeHeight);

        // The tool was called by the host's process exactly when the start
        // button could be pressed, and its settings are as they were.
        std::vector<FieldRecord> calls = toolCalls.NewCalls();
        ASSERT_EQ(calls.size(), c.bStartEnabled ? 1u : 0u);
        if (c.bStartEnabled) {
            EXPECT_EQ(calls[0].Get("pid"), pid);
            EXPECT_EQ(calls[0].Get("arg7"), "D:/Halverin/Upgrade/6.2.0.118/");
        }
        EXPECT_EQ(BytesOrAbsent(toolSettings), settingsBefore);

        EXPECT_EQ(ProfileValue(run.VersionStateFile(), "Upgrade", "iVerSionState"), c.pszState);

        // The host's account follows the road in order.
        std::vector<std::string> lines = LinesOf(outcome.output);
        const std::string steps[] = {
            "_CreateWindow -> 1",
            "_MoveWindow (",
            "_ShowWindow -> 1",
            "picture: " + run.PicturePath() + " (" + std::to_string(kNoticeWidth) + " x " +
                std::to_string(kNoticeHeight) + ")",
            "    1: \"" + GbkToUtf8(c.pszFirstRow) + "\"",
            GbkToUtf8("  button \"开始升级\" (1074, start the upgrade): ") +
                (c.bStartEnabled ? "enabled" : "disabled"),
            GbkToUtf8("press \"开始升级\" (1074)") +
                (c.bStartEnabled ? "" : ": disabled, not pressed"),
            GbkToUtf8("press \"普通委托\" (1079)"),
            "  _FrameWindow recorded _SelectMenuItem(\"_NormalOrder\")",
            "_HideWindow -> 1",
            "  the notice is hidden",
            "unloaded the module",
            ServiceHeard(pid),
        };
        ASSERT_TRUE(HasStepsInOrder(lines, steps)) << outcome.output;
        size_t nBox = FindLine(lines, "  message box ");
        if (c.pszBox) {
            ASSERT_LT(nBox, lines.size()) << outcome.output;
            EXPECT_EQ(lines[nBox], GbkToUtf8(std::string("  message box \"HostClient\": \"") +
                                             c.pszBox + "\", answered OK"));
        } else {
            EXPECT_EQ(nBox, lines.size()) << outcome.output;
        }
    }
}

// A display without a window manager cannot close the frame: the run's
// own time-out ends it the way closing does, report and all.
TEST(HostRoad, AnInteractiveRunEndsAfterItsTimeOutWithItsReport)
{
    HostClientRun run;
    ASSERT_FALSE(run.HostFolder().empty()) << "the host could not be copied";
    HostClientOutcome outcome = run.RunWith("--end-after 1 --service-log \"" +
                                            run.ServiceLogPath() + "\"");
    ASSERT_TRUE(outcome.bRan) << outcome.output;
    EXPECT_EQ(outcome.dwExitCode, 0u) << outcome.output;
    const std::string pid = std::to_string(outcome.dwProcessId);
    std::vector<std::string> lines = LinesOf(outcome.output);
    const std::string steps[] = {
        "_ShowWindow -> 1",
        "the notice is up: the run ends in 1 s, or when the main window is closed",
        "_HideWindow -> 1",
        "what the presses of the run did:",
        "  nothing: no button was pressed",
        "unloaded the module",
        ServiceHeard(pid),
    };
    ASSERT_TRUE(HasStepsInOrder(lines, steps)) << outcome.output;
    EXPECT_EQ(FindLine(lines, "picture: "), lines.size()) << outcome.output;
    EXPECT_FALSE(IsServiceInstalled());
}

TEST(HostRoad, AScenarioThatIsNotThereEndsTheRunWithoutTheModule)
{
    HostClientRun run;
    HostClientOutcome outcome = run.Run("no-such-scenario");
    ASSERT_TRUE(outcome.bRan);
    EXPECT_EQ(outcome.dwExitCode, 1u) << outcome.output;
    std::vector<std::string> lines = LinesOf(outcome.output);
    EXPECT_LT(FindLine(lines, "scenario: "), lines.size()) << outcome.output;
    EXPECT_EQ(FindLine(lines, "loaded "), lines.size()) << outcome.output;
    EXPECT_FALSE(run.Folder().Contains("notice.png"));
    EXPECT_FALSE(IsServiceInstalled());
}

}   // namespace
