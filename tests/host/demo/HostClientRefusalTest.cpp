// HostClient.exe refuses what it cannot run with before it sets anything
// up: each wrong command line or scenario file gets its own message and a
// non-zero exit status, no service is installed, the tool's settings beside
// it stay as they were, no module is loaded and no picture is written. A
// scenario in another encoding, named by its Unix path, runs as its GBK
// copy does.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/KernelHandles.h"
#include "contract/ServiceMessage.h"
#include "host/demo/ConsoleText.h"
#include "host/sim/ExecutableDirectory.h"
#include "peers/BrenmoorRecord.h"
#include "tests/host/demo/HostClientRun.h"

namespace {

bool IsServiceInstalled()
{
    ScopedServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    ScopedServiceHandle service(
        manager ? OpenServiceA(manager.Get(), kUpgradeServiceName, SERVICE_QUERY_STATUS) : nullptr);
    return static_cast<bool>(service);
}

std::string BytesOrAbsent(const std::string& path)
{
    std::string bytes;
    return ReadFileBytes(path, &bytes) ? bytes : std::string("<absent>");
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::FILE* pFile = std::fopen(path.c_str(), "wb");
    if (!pFile)
        return false;
    bool bWritten = std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
    return std::fclose(pFile) == 0 && bWritten;
}

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

std::wstring Wide(UINT codePage, const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(codePage, 0, text.c_str(),
                                                        static_cast<int>(text.size()), &wide[0],
                                                        static_cast<int>(wide.size()))));
    return wide;
}

// The Unix form of a Windows path, through Wine's own call, as a program
// of code page 936 gets it on its command line (Wine's answer is in the
// Unix locale's UTF-8).
std::string UnixPath(const std::string& path)
{
    using Convert = char*(CDECL*)(LPCWSTR);
    auto pfnConvert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!pfnConvert)
        return std::string();
    char* pszUnix = pfnConvert(Wide(CP_ACP, path).c_str());
    std::wstring unix = Wide(CP_UTF8, pszUnix ? pszUnix : "");
    HeapFree(GetProcessHeap(), 0, pszUnix);
    std::string ansi(unix.size() * 2, '\0');
    ansi.resize(static_cast<size_t>(
        WideCharToMultiByte(CP_ACP, 0, unix.c_str(), static_cast<int>(unix.size()), &ansi[0],
                            static_cast<int>(ansi.size()), nullptr, nullptr)));
    return ansi;
}

// The lines that say what the server was asked and answered.
std::vector<std::string> ServerLines(const std::string& output)
{
    std::vector<std::string> lines;
    for (const std::string& line : LinesOf(output)) {
        if (line.compare(0, 17, "  the server was ") == 0 ||
            line.compare(0, 15, "  and answered ") == 0 ||
            line.compare(0, 16, "               \"") == 0 || line.compare(0, 9, "    arg") == 0)
            lines.push_back(line);
    }
    return lines;
}

TEST(HostClientRefusal, EachWrongInputHasItsMessageAndExitStatusAndChangesNothing)
{
    struct Case {
        const char* pszName;
        std::string scenario;   // written to the run's folder as bad.ini, if not empty
        // The arguments; "@" stands for the run's folder.
        std::string arguments;
        DWORD dwExitCode;
        // The first line of the output; "@" stands for the run's folder, "%"
        // for the folder of its copy of the host.
        std::string firstLine;
    } const cases[] = {
        {"a count past what an answer line carries",
         "[Answer3001]\r\nOutcome=Success\r\nFieldCount=2147483647\r\n",
         "--picture @\\p.png --scenario @\\bad.ini", 1,
         "scenario: @\\bad.ini, line 3, [Answer3001] FieldCount: 2147483647 is more than the "
         "1023 fields an answer line can carry"},
        {"an outcome the server does not know", "[Answer3001]\r\nOutcome=Maybe\r\n",
         "--picture @\\p.png --scenario @\\bad.ini", 1,
         "scenario: @\\bad.ini, line 2, [Answer3001] Outcome: \"Maybe\" is none of Success, "
         "Refuse, Lines, None"},
        {"an empty file", "", "--picture @\\p.png --scenario @\\bad.ini", 1,
         "scenario: @\\bad.ini is empty: there is nothing to run"},
        {"a folder", "", "--picture @\\p.png --scenario @\\Config", 1,
         "scenario: @\\Config is a folder, not a file"},
        // A name, not a path: the names shipped are what to give instead.
        {"a shipped name that is not there", "", "--picture @\\p.png --scenario no-such", 1,
         "scenario: no-such is neither a shipped scenario (long-notes, malformed-answer, "
         "refused, server-error, server-fails, too-old, tool-fails, trading-hours, up-to-date, "
         "upgrade-available) nor a file in @"},
        {"an option without its value", "", "--scenario --picture @\\p.png", 2,
         "--scenario needs a value (the next argument \"--picture\" is an option): "
         "--scenario <name or file>, for instance --scenario trading-hours"},
        {"a service log that exists", "", "--picture @\\p.png --service-log @\\output.txt", 2,
         "--service-log @\\output.txt: the file exists; the host does not replace it (remove it "
         "or name a new file)"},
        {"a picture into a missing folder", "", "--picture @\\missing\\p.png", 2,
         "--picture @\\missing\\p.png: its folder @\\missing does not exist"},
        // The test's screen is at 96 DPI.
        {"a DPI the screen is not at", "", "--picture @\\p.png --dpi 144", 1,
         "--dpi 144: the screen is at 96 DPI (Wine reads LogPixels of HKCU\\Control "
         "Panel\\Desktop when its server starts: ./scripts/demo.sh --dpi 144 runs the host in a "
         "prefix made for it)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        HostClientRun run;
        ASSERT_TRUE(run.Folder().Exists());
        const auto Here = [&run](std::string text) {
            for (size_t i; (i = text.find('@')) != std::string::npos;)
                text.replace(i, 1, run.Folder().Path());
            for (size_t i; (i = text.find('%')) != std::string::npos;)
                text.replace(i, 1, run.HostFolder());
            return text;
        };
        const std::string toolSettings = run.HostFolder() + "\\Brenmoor.ini";
        if (!c.scenario.empty() || c.arguments.find("bad.ini") != std::string::npos) {
            ASSERT_TRUE(WriteBytes(run.Folder().File("bad.ini"), c.scenario));
        }
        std::string settingsBefore = BytesOrAbsent(toolSettings);

        HostClientOutcome outcome = run.RunWith(Here(c.arguments));
        ASSERT_TRUE(outcome.bRan) << outcome.output;
        EXPECT_EQ(outcome.dwExitCode, c.dwExitCode) << outcome.output;
        std::vector<std::string> lines = LinesOf(outcome.output);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], Here(c.firstLine));
        for (const std::string& line : lines) {
            EXPECT_NE(line.compare(0, 7, "loaded "), 0) << outcome.output;
            EXPECT_EQ(line.find("upgrade service"), std::string::npos) << outcome.output;
        }
        EXPECT_FALSE(run.Folder().Contains("p.png"));
        EXPECT_FALSE(IsServiceInstalled());
        EXPECT_EQ(BytesOrAbsent(toolSettings), settingsBefore);
    }
}

TEST(HostClientRefusal, AUtf8ScenarioByItsUnixPathRunsAsItsGbkCopy)
{
    HostClientRun shipped;
    HostClientOutcome expected = shipped.Run("tool-fails");
    ASSERT_TRUE(expected.bRan);
    ASSERT_EQ(expected.dwExitCode, 0u) << expected.output;

    HostClientRun run;
    std::string gbk;
    ASSERT_TRUE(ReadFileBytes(ExecutableDirectory() + "\\scenarios\\tool-fails.ini", &gbk));
    const std::string path = run.Folder().File("tool-fails.ini");
    ASSERT_TRUE(WriteBytes(path, GbkToUtf8(gbk)));
    const std::string unix = UnixPath(path);
    ASSERT_EQ(unix.compare(0, 1, "/"), 0) << unix;

    HostClientOutcome outcome = run.Run(Quoted(unix));
    ASSERT_TRUE(outcome.bRan);
    EXPECT_EQ(outcome.dwExitCode, 0u) << outcome.output;
    std::vector<std::string> lines = LinesOf(outcome.output);
    ASSERT_FALSE(lines.empty());
    // Named as it was given, in the form the user wrote.
    EXPECT_EQ(lines[0], "scenario: " + GbkToUtf8(unix) + " (UTF-8, read as GBK)");
    EXPECT_EQ(FullPath(unix).compare(0, 3, "Z:\\"), 0);
    EXPECT_EQ(ServerLines(outcome.output), ServerLines(expected.output));
    EXPECT_FALSE(ServerLines(expected.output).empty());
    // The tool's reason reached its message box whole.
    EXPECT_NE(outcome.output.find(GbkToUtf8("升级包校验失败，请重新下载后再试。")),
              std::string::npos)
        << outcome.output;
}

}   // namespace
