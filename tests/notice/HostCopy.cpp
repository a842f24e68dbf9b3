#include "tests/notice/HostCopy.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "base/KernelHandles.h"

namespace {

const char kModuleVariable[] = "OSTVANE_HOST_COPY_MODULE";
const char kOutcomeVariable[] = "OSTVANE_HOST_COPY_OUTCOME";
constexpr DWORD kCopyTimeoutMs = 120000;

// An unset variable gives length 0, and one that does not fit gives the size it needs, so both
// come back as an empty string.
std::string Variable(const char* pszName)
{
    char szValue[MAX_PATH] = {};
    DWORD nLength = GetEnvironmentVariableA(pszName, szValue, MAX_PATH);
    return nLength < MAX_PATH ? std::string(szValue, nLength) : std::string();
}

std::string ExecutableName()
{
    char szPath[MAX_PATH] = {};
    DWORD nLength = GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::string path(szPath, nLength < MAX_PATH ? nLength : 0);
    // Without a backslash, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // string.
    return path.substr(path.find_last_of('\\') + 1);
}

std::string CurrentTestName()
{
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    return pInfo ? std::string(pInfo->test_suite_name()) + "." + pInfo->name() : std::string();
}

// The two variables for the copy, set while it starts and cleared again.
class CopyEnvironment {
public:
    CopyEnvironment(const std::string& modulePath, const std::string& outcomePath)
    {
        SetEnvironmentVariableA(kModuleVariable, modulePath.c_str());
        SetEnvironmentVariableA(kOutcomeVariable, outcomePath.c_str());
    }
    // Clearing matters in the original: with the module variable still set, ModuleToLoad() would
    // make it look like the copy.
    ~CopyEnvironment()
    {
        SetEnvironmentVariableA(kModuleVariable, nullptr);
        SetEnvironmentVariableA(kOutcomeVariable, nullptr);
    }
    CopyEnvironment(const CopyEnvironment&) = delete;
    CopyEnvironment& operator=(const CopyEnvironment&) = delete;
};

}   // namespace

std::string HostCopy::ModuleToLoad()
{
    return Variable(kModuleVariable);
}

bool HostCopy::Report(const FieldRecord& outcome)
{
    return AppendFieldRecord(Variable(kOutcomeVariable), outcome);
}

bool HostCopy::Run(const TempFolder& folder, const std::string& modulePath, FieldRecord* pOutcome)
{
    std::string exe = ExecutableName();
    if (!folder.CopyBuilt(exe, exe) || !folder.CopyBuilt("afx.dll", "afx.dll")) {
        ADD_FAILURE() << "cannot place the host's copy in " << folder.Path();
        return false;
    }
    std::string outcomePath = folder.File("host-copy-outcome.txt");
    std::string commandLine = "\"" + folder.File(exe) +
                              "\" --gtest_color=no --gtest_brief=1 --gtest_filter=" +
                              CurrentTestName();
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    BOOL bStarted;
    {
        CopyEnvironment environment(modulePath, outcomePath);
        bStarted = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                  folder.Path().c_str(), &startup, &info);
    }
    if (!bStarted) {
        ADD_FAILURE() << "cannot start " << commandLine << ", error " << GetLastError();
        return false;
    }
    ScopedHandle thread(info.hThread);
    ScopedHandle process(info.hProcess);
    if (WaitForSingleObject(process.Get(), kCopyTimeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.Get(), 1);
        ADD_FAILURE() << "the host's copy did not end";
        return false;
    }
    DWORD nExitCode = 1;
    GetExitCodeProcess(process.Get(), &nExitCode);
    EXPECT_EQ(nExitCode, 0u) << "the host's copy failed";

    std::string text;
    std::vector<FieldRecord> records;
    if (!ReadFileBytes(outcomePath, &text) || !ParseFieldRecords(text, &records) ||
        records.size() != 1) {
        ADD_FAILURE() << "no outcome from the host's copy";
        return false;
    }
    *pOutcome = records[0];
    return nExitCode == 0;
}
