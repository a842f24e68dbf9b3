// The example host run as a host developer runs it: MinimalHost.exe from a
// folder of its own (its name with a space) holding what it ships
// beside it, the kit's afx.dll and Ostvane.dll and the stand-in tool, with
// the stand-in upgrade service installed. Checked afterwards: everything it
// printed, in order (the module's version from its file and from the
// kit's header, the road, each host service the module asked for, what the
// notice shows, the message box that the tool's failure brings), what
// reached the tool and what the service heard from its process.
#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/FileBytes.h"
#include "contract/ModuleVersion.h"
#include "host/instruments/InstalledService.h"
#include "host/sim/ExecutableDirectory.h"
#include "peers/BrenmoorRecord.h"
#include "tests/support/GbkText.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr DWORD kRunWaitMs = 60000;

// Where the build puts the example and the kit, from bin/.
const char kExample[] = "..\\examples\\minimal-host\\MinimalHost.exe";
const char kKitBin[] = "..\\host-kit\\bin\\";
const char kKitStandIns[] = "..\\host-kit\\stand-ins\\";

bool CopyFrom(const std::string& from, const std::string& folder, const std::string& name)
{
    return CopyFileA((ExecutableDirectory() + "\\" + from).c_str(), (folder + "\\" + name).c_str(),
                     TRUE) != FALSE;
}

struct ExampleCase {
    const char* pszName;
    const char* pszToolSettings;   // Brenmoor.ini's text; null: no file
    std::vector<std::string> linesAfterStartPress;
};

// The list's line under the notice's top edge: 105 pixels at 96 DPI,
// scaled by the screen's (the suite runs the example at 96 and at 144).
std::string ListLine()
{
    HDC hScreen = GetDC(nullptr);
    const int nDpi = GetDeviceCaps(hScreen, LOGPIXELSY);
    ReleaseDC(nullptr, hScreen);
    return std::to_string(MulDiv(105, nDpi, 96));
}

// The road as the example prints it; the press of the start button is
// followed by the case's own lines.
std::vector<std::string> ExpectedLines(const std::string& folder, const ExampleCase& example)
{
    std::vector<std::string> lines = {
        "linked " + folder + "\\Ostvane.dll: the module's key is _Ostvane",
        std::string("Ostvane.dll version ") + OSTVANE_VERSION_TEXT +
            ", built against the kit's headers " + OSTVANE_VERSION_TEXT,
        "host service: _MainProgram/_GetUpdateData",
        "host service: _GlobalData/_GetLoginInfo",
        "_CreateWindow: 1",
        "template 261: every control ends above the list's line (" + ListLine() + " px)",
        "_MoveWindow: 1",
        "host service: _Communication/_MakeRequestNo",
        "host service: _Communication/_GetLocalMacAddress",
        "host service: _Communication/_DoFunction",
        "communication: request 1 (function 3001) answered with version 6.2.0.118",
        "_ShowWindow: 1",
        // 最新版本 as the host filled it: the version its server names.
        "the notice shows 当前版本 6.2.0.100, 最新版本 6.2.0.118",
        "press 开始升级 (1074)",
    };
    lines.insert(lines.end(), example.linesAfterStartPress.begin(),
                 example.linesAfterStartPress.end());
    for (const char* pszLine :
         {"press 普通委托 (1079)", "host service: _FrameWindow/_SelectMenuItem",
          "frame: select the menu item _NormalOrder", "_HideWindow: 1", "unloaded Ostvane.dll",
          "blocks still allocated: 0"})
        lines.push_back(pszLine);
    return lines;
}

void PrintTo(const ExampleCase& example, std::ostream* pOut)
{
    *pOut << example.pszName;
}

class MinimalHost : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(MinimalHost, FollowsTheWholeRoadAndUnloads)
{
    const ExampleCase& example = GetParam();
    TempFolder temp;
    ASSERT_TRUE(temp.Exists());
    const std::string folder = temp.File("client host");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_TRUE(CopyFrom(kExample, folder, "MinimalHost.exe")) << "no " << kExample;
    for (const char* pszName : {"afx.dll", "Ostvane.dll"})
        ASSERT_TRUE(CopyFrom(kKitBin + std::string(pszName), folder, pszName)) << pszName;
    ASSERT_TRUE(CopyFrom(kKitStandIns + std::string("Brenmoor.dll"), folder, "Brenmoor.dll"));
    if (example.pszToolSettings) {
        std::string ini = folder + "\\Brenmoor.ini";
        HANDLE hFile = CreateFileA(ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        DWORD nWritten = 0;
        WriteFile(hFile, example.pszToolSettings, lstrlenA(example.pszToolSettings), &nWritten,
                  nullptr);
        CloseHandle(hFile);
    }

    InstalledService service;
    ASSERT_TRUE(service.Start());

    ProgramOutcome run = RunProgram("\"" + folder + "\\MinimalHost.exe\"", folder,
                                    temp.File("output.txt"), kRunWaitMs);
    ASSERT_TRUE(run.bRan);
    EXPECT_EQ(run.dwExitCode, 0u) << GbkText(run.output);
    // The example prints in the client's code page.
    EXPECT_EQ(GbkTextsOf(LinesOf(run.output)), GbkTextsOf(ExpectedLines(folder, example)));

    // One call of the tool, from the example's process, with the record the
    // example filled and the path the example's server answered with.
    std::string log;
    ASSERT_TRUE(ReadFileBytes(folder + "\\Brenmoor.log", &log));
    std::vector<FieldRecord> calls;
    ASSERT_TRUE(ParseFieldRecords(log, &calls));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].GetNumber("pid"), static_cast<long long>(run.dwProcessId));
    EXPECT_EQ(calls[0].Get("arg1"), "halverin");
    EXPECT_EQ(calls[0].Get("arg6"), ".klg;.fdb");
    EXPECT_EQ(calls[0].Get("arg7"), "D:/Halverin/Upgrade/6.2.0.118/");
    EXPECT_EQ(calls[0].GetNumber("arg8"), 1);
    EXPECT_EQ(calls[0].Get("arg11"), "6.2.0.100");

    // The unload told the service, once, with the example's process id.
    std::vector<ServiceLogEntry> heard = service.LogEntries();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].bHadMessage);
    EXPECT_EQ(heard[0].nCode, 129u);
    EXPECT_EQ(heard[0].dwProcessId, run.dwProcessId);
    EXPECT_TRUE(heard[0].bReservedZero);
}

INSTANTIATE_TEST_SUITE_P(
    Tool, MinimalHost,
    ::testing::Values(
        ExampleCase{"Succeeds", nullptr, {}},
        ExampleCase{"FailsWithAReason",
                    "[xStartUpgrade]\r\nResult=0\r\nReason=磁盘空间不足，不能升级。\r\n",
                    {"message box: 磁盘空间不足，不能升级。"}}),
    [](const ::testing::TestParamInfo<ExampleCase>& info) { return info.param.pszName; });

}   // namespace
