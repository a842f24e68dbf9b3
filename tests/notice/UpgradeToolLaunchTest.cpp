// The start of the upgrade tool, as a client in a folder of its own starts
// it: launch_probe, copied there with or without a tool library beside it,
// presses the start button and reports; the tool stand-in's log tells what
// reached the tool.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "notice/UpgradeToolLaunch.h"
#include "peers/BrenmoorRecord.h"
#include "tests/notice/ForwardSlashCases.h"
#include "tests/support/GbkText.h"
#include "tests/support/TempFolder.h"

namespace {

// Compared byte for byte with the text the client reports, so this source and the launch code must
// agree on the character encoding.
const std::string kLoadFailed = "装入动态链接库(Brenmoor.dll)失败！";
const std::string kEntryMissing = "取得动态链接库(Brenmoor.dll)函数指针失败！";

// kWithoutEntry is a library that loads but lacks the function the launch looks up, which
// separates that failure from a missing library.
enum class Tool { kNone, kWithEntry, kWithoutEntry };

// Both builds are copied under the name Brenmoor.dll, the one the launch looks for; kNone copies
// nothing.
void PlaceTool(const TempFolder& folder, Tool tool)
{
    if (tool == Tool::kWithEntry) {
        ASSERT_TRUE(folder.CopyBuilt("Brenmoor.dll", "Brenmoor.dll"));
    } else if (tool == Tool::kWithoutEntry) {
        ASSERT_TRUE(folder.CopyBuilt("BrenmoorNoEntry.dll", "Brenmoor.dll"));
    }
}

// A null reason leaves the key out: the tool then writes no reason at all.
void ConfigureTool(const TempFolder& folder, const char* pszResult, const char* pszReason)
{
    // A full path is needed here: given a bare file name, WritePrivateProfileStringA would use the
    // Windows directory instead of the client's folder.
    std::string ini = folder.File("Brenmoor.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("xStartUpgrade", "Result", pszResult, ini.c_str()));
    if (pszReason) {
        ASSERT_TRUE(WritePrivateProfileStringA("xStartUpgrade", "Reason", pszReason, ini.c_str()));
    }
}

std::vector<FieldRecord> ToolCalls(const TempFolder& folder)
{
    std::string text;
    std::vector<FieldRecord> calls;
    // No log means no calls, which tests rely on when the tool must not have run; a log that does
    // not parse is a failure.
    if (ReadFileBytes(folder.File("Brenmoor.log"), &text)) {
        EXPECT_TRUE(ParseFieldRecords(text, &calls)) << "a malformed tool log";
    }
    return calls;
}

// A handle of the probe's process, closed whatever the test's outcome.
class ProcessHandles {
public:
    // Zeroed, so that the destructor closes nothing when the process never started.
    PROCESS_INFORMATION info = {};
    ~ProcessHandles()
    {
        if (info.hThread)
            CloseHandle(info.hThread);
        if (info.hProcess)
            CloseHandle(info.hProcess);
    }
};

// Runs launch_probe copied into the client folder, in the current directory
// given (the client folder without one), and answers its outcome record.
FieldRecord Launch(const TempFolder& client, const FieldRecord& request,
                   const std::string& currentDirectory = "")
{
    FieldRecord outcome;
    std::string requestFile = client.File("probe-request.txt");
    std::string outcomeFile = client.File("probe-outcome.txt");
    // A test may launch several times in one folder. The request is appended, so an old one would
    // stay in front of the new, and an old outcome could pass for this launch's.
    DeleteFileA(requestFile.c_str());
    DeleteFileA(outcomeFile.c_str());
    EXPECT_TRUE(client.CopyBuilt("launch_probe.exe", "launch_probe.exe"));
    EXPECT_TRUE(AppendFieldRecord(requestFile, request));

    std::string exe = client.File("launch_probe.exe");
    // The quotes keep paths with spaces whole, and the first argument repeats the program's path,
    // as a C program expects in argv[0].
    std::string commandLine = "\"" + exe + "\" \"" + requestFile + "\" \"" + outcomeFile + "\"";
    std::string directory = currentDirectory.empty() ? client.Path() : currentDirectory;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    ProcessHandles process;
    // CreateProcessA takes the command line as a writable buffer, hence &commandLine[0]. The
    // executable is given by full path, so the current directory can differ without changing which
    // probe runs.
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        directory.c_str(), &startup, &process.info)) {
        ADD_FAILURE() << "cannot start " << exe << ", error " << GetLastError();
        return outcome;
    }
    EXPECT_EQ(WaitForSingleObject(process.info.hProcess, 60000), WAIT_OBJECT_0);
    // Starts as a failure, so that it counts as one if the exit code cannot be read. A probe still
    // running after the wait gives STILL_ACTIVE, which is not 0 either.
    DWORD nExitCode = 1;
    GetExitCodeProcess(process.info.hProcess, &nExitCode);
    EXPECT_EQ(nExitCode, 0u) << "launch_probe failed";

    std::string text;
    std::vector<FieldRecord> records;
    // One launch gives exactly one record. After a failure here an empty record is returned if
    // none was read, and the caller's own checks go on from there.
    EXPECT_TRUE(ReadFileBytes(outcomeFile, &text) && ParseFieldRecords(text, &records) &&
                records.size() == 1)
        << "no outcome from launch_probe";
    return records.empty() ? outcome : records[0];
}

// Texts that show any misplacement: each different, with GBK characters and
// the bytes that a record form might trip over.
FieldRecord Request(const std::string& path)
{
    // arg6, arg12 and arg13 are not part of the request: arg6 is expected as a fixed text, and the
    // last two are the error buffer and its size.
    FieldRecord request;
    request.Add("arg1", "halverin");
    request.Add("arg2", "2.0.1.5");
    request.Add("arg3", "升级服务器");
    request.Add("arg4", "C:\\客户端\\备份");
    request.Add("arg5", "tcp://10.0.0.7:7001");
    request.Add("arg7", path);
    request.AddNumber("arg8", -123456);
    // Equals signs, colons and line breaks here must come back unchanged from the record files, in
    // the request as well as in the tool's log.
    request.Add("arg9", "配置=1\n第二行");
    request.Add("arg10", "x:y=z\r\nend\n");
    // Over 1000 bytes with a different character at the end, so a cut anywhere would show.
    request.Add("arg11", std::string(1000, 'k') + "尾");
    return request;
}

// The text in a buffer, up to its terminator.
GbkText Text(const std::string& buffer)
{
    return GbkText(buffer.c_str());
}

TEST(UpgradeToolLaunch, EveryArgumentReachesTheToolInItsPlace)
{
    TempFolder client;
    PlaceTool(client, Tool::kWithEntry);
    FieldRecord request = Request("C:/Upgrade/2.0.1.5");
    FieldRecord outcome = Launch(client, request);

    EXPECT_EQ(outcome.Get("result"), "1");
    EXPECT_EQ(outcome.Get("loaded"), "0");
    EXPECT_EQ(outcome.Get("error"), std::string(1, '\0') + std::string(1023, '~'))
        << "success leaves the error buffer alone";

    std::vector<FieldRecord> calls = ToolCalls(client);
    ASSERT_EQ(calls.size(), 1u);
    const FieldRecord& call = calls[0];
    for (const char* pszName :
         {"arg1", "arg2", "arg3", "arg4", "arg5", "arg7", "arg9", "arg10", "arg11"}) {
        EXPECT_EQ(GbkText(call.Get(pszName)), GbkText(request.Get(pszName))) << pszName;
        std::string address = std::string(pszName) + ".at";
        EXPECT_EQ(call.Get(address), outcome.Get(address)) << pszName << " is not the caller's own";
    }
    EXPECT_EQ(call.Get("arg6"), ".klg;.fdb");
    EXPECT_EQ(call.Get("arg8"), "-123456");
    EXPECT_EQ(call.Get("arg12.at"), outcome.Get("arg12.at"));
    EXPECT_EQ(call.Get("arg13"), "1024");
}

TEST(UpgradeToolLaunch, ThePathReachesTheToolWithForwardSlashesAndStaysSo)
{
    const auto& cases = kForwardSlashCases;
    TempFolder client;
    PlaceTool(client, Tool::kWithEntry);
    for (const ForwardSlashCase& c : cases) {
        FieldRecord outcome = Launch(client, Request(c.pszPath));
        EXPECT_EQ(outcome.Get("result"), "1") << GbkText(c.pszPath);
        EXPECT_EQ(GbkText(outcome.Get("arg7")), GbkText(c.pszExpected))
            << "the caller's path after " << GbkText(c.pszPath);
    }
    std::vector<FieldRecord> calls = ToolCalls(client);
    ASSERT_EQ(calls.size(), std::size(cases));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_TRUE(calls[i].Has("arg7")) << GbkText(cases[i].pszPath);
        EXPECT_EQ(GbkText(calls[i].Get("arg7")), GbkText(cases[i].pszExpected))
            << GbkText(cases[i].pszPath);
    }
}

TEST(UpgradeToolLaunch, TheToolBesideTheExecutableIsUsedWhereverTheCurrentDirectoryIs)
{
    TempFolder client;
    TempFolder elsewhere;
    // Both folders hold a working tool, so the folder in which a log appears tells which copy was
    // used.
    PlaceTool(client, Tool::kWithEntry);
    PlaceTool(elsewhere, Tool::kWithEntry);
    FieldRecord outcome = Launch(client, Request("C:/x"), elsewhere.Path());

    EXPECT_EQ(outcome.Get("result"), "1");
    EXPECT_EQ(ToolCalls(client).size(), 1u);
    EXPECT_FALSE(elsewhere.Contains("Brenmoor.log"));
}

TEST(UpgradeToolLaunch, AToolOnlyInTheCurrentDirectoryIsNotUsed)
{
    TempFolder client;
    TempFolder elsewhere;
    PlaceTool(elsewhere, Tool::kWithEntry);
    FieldRecord outcome = Launch(client, Request("C:/x"), elsewhere.Path());

    EXPECT_EQ(outcome.Get("result"), "0");
    EXPECT_EQ(Text(outcome.Get("error")), GbkText(kLoadFailed));
    EXPECT_EQ(outcome.Get("loaded"), "0");
    EXPECT_FALSE(elsewhere.Contains("Brenmoor.log"));
}

TEST(UpgradeToolLaunch, AMissingLibraryOrEntryGivesItsTextWithTheLibraryUnloaded)
{
    struct Case {
        Tool tool;
        const std::string& text;
    } const cases[] = {{Tool::kNone, kLoadFailed}, {Tool::kWithoutEntry, kEntryMissing}};
    for (const Case& c : cases) {
        TempFolder client;
        PlaceTool(client, c.tool);
        FieldRecord outcome = Launch(client, Request("C:/x"));
        EXPECT_EQ(outcome.Get("result"), "0") << GbkText(c.text);
        EXPECT_EQ(Text(outcome.Get("error")), GbkText(c.text));
        EXPECT_EQ(outcome.Get("loaded"), "0") << GbkText(c.text);
        EXPECT_TRUE(ToolCalls(client).empty()) << GbkText(c.text);
    }
}

TEST(UpgradeToolLaunch, TheToolsOwnAnswerStands)
{
    struct Case {
        const char* pszResult;
        const char* pszReason;   // null: the tool writes none
        const char* pszOutcome;
        std::string error;
    } const cases[] = {
        {"0", "升级服务器忙，请稍后再试。", "0", "升级服务器忙，请稍后再试。"},
        {"0", nullptr, "0", ""},
        // Only the lowest byte of the entry's result counts.
        {"256", "高位不算", "0", "高位不算"},
        {"257", nullptr, "1", ""},
        {"1", nullptr, "1", ""},
    };
    for (const Case& c : cases) {
        TempFolder client;
        PlaceTool(client, Tool::kWithEntry);
        ConfigureTool(client, c.pszResult, c.pszReason);
        FieldRecord outcome = Launch(client, Request("C:/x"));
        EXPECT_EQ(outcome.Get("result"), c.pszOutcome) << "Result=" << c.pszResult;
        EXPECT_EQ(Text(outcome.Get("error")), GbkText(c.error)) << "Result=" << c.pszResult;
        EXPECT_EQ(outcome.Get("loaded"), "0");
        EXPECT_EQ(ToolCalls(client).size(), 1u);
    }
}

TEST(UpgradeToolLaunch, TheErrorBufferIsNeverWrittenBeyondItsSize)
{
    const std::string reason = "这是一个很长的失败原因，远远超过缓冲区";
    struct Case {
        Tool tool;
        const std::string& text;
        int nBuffer;
        int nSize;
    } const cases[] = {
        {Tool::kWithEntry, reason, 64, 16},
        {Tool::kWithEntry, reason, 64, 1},
        {Tool::kWithEntry, reason, 64, 0},
        {Tool::kNone, kLoadFailed, 64, 9},
        {Tool::kWithoutEntry, kEntryMissing, 64, 20},
        {Tool::kNone, kLoadFailed, 64, -5},
    };
    for (const Case& c : cases) {
        TempFolder client;
        PlaceTool(client, c.tool);
        ConfigureTool(client, "0", reason.c_str());
        FieldRecord request = Request("C:/x");
        request.AddNumber("buffer", c.nBuffer);
        request.AddNumber("size", c.nSize);
        FieldRecord outcome = Launch(client, request);
        std::string error = outcome.Get("error");
        ASSERT_EQ(error.size(), static_cast<size_t>(c.nBuffer));
        EXPECT_EQ(outcome.Get("result"), "0");

        // The empty text that the buffer starts with, or the cut message.
        size_t nWritten = c.nSize > 0 ? static_cast<size_t>(c.nSize) : 1;
        std::string expected = c.nSize > 0 ? c.text.substr(0, nWritten - 1) : "";
        EXPECT_EQ(Text(error), GbkText(expected)) << "size " << c.nSize;
        EXPECT_EQ(error[nWritten - 1], '\0') << "size " << c.nSize;
        EXPECT_EQ(error.substr(nWritten), std::string(c.nBuffer - nWritten, '~'))
            << "size " << c.nSize;
    }
}

TEST(UpgradeToolLaunch, WithoutAnErrorBufferTheFailureIsStillReported)
{
    TempFolder client;
    PlaceTool(client, Tool::kWithEntry);
    ConfigureTool(client, "0", "无处可写");
    FieldRecord request = Request("C:/x");
    // A buffer length of 0 makes the probe pass a null pointer, as the address checked below
    // shows.
    request.AddNumber("buffer", 0);
    request.AddNumber("size", 0);
    FieldRecord outcome = Launch(client, request);
    EXPECT_EQ(outcome.Get("result"), "0");
    std::vector<FieldRecord> calls = ToolCalls(client);
    ASSERT_EQ(calls.size(), 1u);
    // The null pointer and the size 0 reach the tool as given, and the call is still made.
    EXPECT_EQ(calls[0].Get("arg12.at"), "00000000");
    EXPECT_EQ(calls[0].Get("arg13"), "0");
}

TEST(UseForwardSlashes, TurnsSeparatorsInPlaceAndLeavesCharacterBytes)
{
    for (const ForwardSlashCase& c : kForwardSlashCases) {
        char szPath[64] = {};
        std::strcpy(szPath, c.pszPath);
        UseForwardSlashes(szPath, sizeof szPath);
        EXPECT_EQ(GbkText(szPath), GbkText(c.pszExpected)) << GbkText(c.pszPath);
        UseForwardSlashes(szPath, sizeof szPath);
        EXPECT_EQ(GbkText(szPath), GbkText(c.pszExpected))
            << "a second pass changes nothing: " << GbkText(c.pszPath);
    }
    UseForwardSlashes(nullptr, 0);
}

TEST(UseForwardSlashes, StopsAtTheEndOfItsFieldWithOrWithoutATerminator)
{
    struct Case {
        std::string field;   // the field's bytes, none of them a terminator
        std::string expected;
    } const cases[] = {
        {std::string(8, '\\'), std::string(8, '/')},
        {"a\\b\\c\\d\\", "a/b/c/d/"},
        // A lead byte in the field's last byte has no second byte in it.
        {"\\\\\\\x81", "///\x81"},
        {"\\\\\x81\x5c", "//\x81\x5c"},
    };
    for (const Case& c : cases) {
        // The field, and behind it the bytes of the next one.
        std::string bytes = c.field + std::string(8, '\\') + std::string(1, '\0');
        UseForwardSlashes(&bytes[0], c.field.size());
        EXPECT_EQ(GbkText(bytes.substr(0, c.field.size())), GbkText(c.expected));
        EXPECT_EQ(bytes.substr(c.field.size(), 8), std::string(8, '\\'))
            << GbkText(c.expected) << ": the next field changed";
    }
}

TEST(FormatToolPath, JoinsOnlyWhatFitsWhole)
{
    const std::string fits(260 - 1 - 1 - 12, 'd');   // 259 bytes with "\Brenmoor.dll"
    const std::string tooLong = fits + "d";
    struct Case {
        const char* pszDirectory;
        bool bResult;
        std::string path;
    } const cases[] = {
        {"C:\\Client", true, "C:\\Client\\Brenmoor.dll"},
        {"C:\\客户端", true, "C:\\客户端\\Brenmoor.dll"},
        {fits.c_str(), true, fits + "\\Brenmoor.dll"},
        {tooLong.c_str(), false, ""},
        {"", false, ""},
        {nullptr, false, ""},
    };
    for (const Case& c : cases) {
        char szPath[260];
        std::memset(szPath, 'z', sizeof szPath);
        EXPECT_EQ(FormatToolPath(c.pszDirectory, kToolFileName, szPath, sizeof szPath), c.bResult)
            << GbkText(c.pszDirectory);
        EXPECT_EQ(GbkText(szPath), GbkText(c.path));
    }
}

}   // namespace
