// The upgrade tool stand-in itself: its binary contract, its record of each
// call and its configured answer. Each test loads a copy from a folder of
// its own, so that the log and the configuration beside it are the test's.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "notice/UpgradeToolLaunch.h"
#include "peers/BrenmoorRecord.h"
#include "tests/support/GbkText.h"
#include "tests/support/ImageScan.h"
#include "tests/support/StackCall.h"
#include "tests/support/TempFolder.h"

namespace {

// A built tool library, copied into the folder as Brenmoor.dll and loaded
// from there for one test.
class CopiedTool {
public:
    // Whichever build is asked for, the copy is named Brenmoor.dll. The checks here do not stop
    // the test, as gtest's fatal ones cannot be used in a constructor, so each test asserts on
    // Handle() or Entry() before it goes on.
    CopiedTool(const TempFolder& folder, const std::string& builtName)
    {
        EXPECT_TRUE(folder.CopyBuilt(builtName, "Brenmoor.dll")) << builtName;
        m_hModule = LoadLibraryA(folder.File("Brenmoor.dll").c_str());
        EXPECT_NE(m_hModule, nullptr) << builtName << ", error " << GetLastError();
    }
    // Tests declare the folder first and the tool second, so the library is unloaded before the
    // folder object is destroyed; Windows does not delete a DLL file that is still mapped.
    ~CopiedTool()
    {
        if (m_hModule)
            FreeLibrary(m_hModule);
    }
    CopiedTool(const CopiedTool&) = delete;
    CopiedTool& operator=(const CopiedTool&) = delete;

    HMODULE Handle() const { return m_hModule; }
    // Null when the library has no export of exactly this name, which the variant's test relies
    // on.
    StartUpgradeProc Entry() const
    {
        return reinterpret_cast<StartUpgradeProc>(
            reinterpret_cast<void*>(GetProcAddress(m_hModule, "xStartUpgrade")));
    }

private:
    HMODULE m_hModule = nullptr;
};

// A missing or malformed log fails the test but still returns, so callers assert the number of
// calls before they index the result.
std::vector<FieldRecord> ToolLog(const TempFolder& folder)
{
    std::string text;
    std::vector<FieldRecord> calls;
    EXPECT_TRUE(ReadFileBytes(folder.File("Brenmoor.log"), &text)) << "no tool log";
    EXPECT_TRUE(ParseFieldRecords(text, &calls)) << "a malformed tool log";
    return calls;
}

// Each argument takes one 32-bit stack slot. The cast keeps a pointer's low 32 bits, which is all
// of it in a 32-bit process.
uint32_t Arg(const void* p)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

TEST(Brenmoor, ExportsItsEntryUnderThePlainNameOnly)
{
    TempFolder folder;
    CopiedTool tool(folder, "Brenmoor.dll");
    ASSERT_NE(tool.Handle(), nullptr);
    EXPECT_EQ(ExportedNames(tool.Handle()), std::set<std::string>{"xStartUpgrade"});
    EXPECT_NE(tool.Entry(), nullptr);
}

TEST(Brenmoor, TheVariantHasNoPlainEntry)
{
    TempFolder folder;
    CopiedTool tool(folder, "BrenmoorNoEntry.dll");
    ASSERT_NE(tool.Handle(), nullptr);
    // The suffix is the 32-bit stdcall decoration with the argument bytes: 13 arguments of 4 bytes
    // make 52. GetProcAddress compares whole names, so a lookup of xStartUpgrade misses it.
    EXPECT_EQ(ExportedNames(tool.Handle()), std::set<std::string>{"xStartUpgrade@52"});
    EXPECT_EQ(tool.Entry(), nullptr);
}

TEST(Brenmoor, ImportsNoRuntimeLibraryBesideTheSystemOnes)
{
    for (const char* pszBuilt : {"Brenmoor.dll", "BrenmoorNoEntry.dll"}) {
        TempFolder folder;
        CopiedTool tool(folder, pszBuilt);
        ASSERT_NE(tool.Handle(), nullptr);
        std::set<std::string> imports = ImportedLibraries(tool.Handle());
        EXPECT_TRUE(imports.count("kernel32.dll")) << pszBuilt;
        for (const std::string& name : imports)
            EXPECT_TRUE(name == "kernel32.dll" || name == "msvcrt.dll")
                << pszBuilt << " imports " << name;
    }
}

TEST(Brenmoor, TheEntryTakesThirteenArgumentsTheWinapiWay)
{
    TempFolder folder;
    CopiedTool tool(folder, "Brenmoor.dll");
    ASSERT_NE(tool.Entry(), nullptr);
    char szError[16] = "";
    const char* texts[11] = {"a1", "a2", "a3", "a4", "a5", "a6", "a7", nullptr, "a9", "a10", "a11"};
    uint32_t args[13];
    for (int i = 0; i < 11; ++i)
        args[i] = Arg(texts[i]);
    args[7] = static_cast<uint32_t>(-8);
    args[11] = Arg(szError);
    args[12] = sizeof szError;

    uint32_t nResult = 0;
    EXPECT_EQ(BytesLeftByCall(GetProcAddress(tool.Handle(), "xStartUpgrade"), args, 13, &nResult),
              0);
    EXPECT_EQ(nResult, 1u);
    std::vector<FieldRecord> calls = ToolLog(folder);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Get("arg1"), "a1");
    EXPECT_EQ(calls[0].Get("arg11"), "a11");
    EXPECT_EQ(calls[0].Get("arg8"), "-8");
    EXPECT_EQ(calls[0].Get("arg13"), "16");
}

TEST(Brenmoor, RecordsEveryCallInOrderWithItsProcess)
{
    TempFolder folder;
    CopiedTool tool(folder, "Brenmoor.dll");
    StartUpgradeProc pfnStart = tool.Entry();
    ASSERT_NE(pfnStart, nullptr);
    char szError[32] = "untouched";
    EXPECT_EQ(pfnStart("first", "升级", "", "", "", ".klg;.fdb", "C:/a", 1, "", "", "", szError,
                       sizeof szError),
              1);
    EXPECT_EQ(pfnStart(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 2, nullptr,
                       nullptr, nullptr, nullptr, 0),
              1);
    EXPECT_STREQ(szError, "untouched") << "without a reason the buffer is left alone";

    std::vector<FieldRecord> calls = ToolLog(folder);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Get("arg1"), "first");
    EXPECT_EQ(GbkText(calls[0].Get("arg2")), GbkText("升级"));
    EXPECT_TRUE(calls[0].Has("arg3")) << "an empty text is recorded empty";
    EXPECT_EQ(calls[0].Get("arg8"), "1");
    EXPECT_EQ(calls[1].Get("arg8"), "2");
    for (const char* pszName : {"arg1", "arg2", "arg6", "arg7", "arg11"})
        EXPECT_FALSE(calls[1].Has(pszName)) << "a null text leaves its field out: " << pszName;
    EXPECT_EQ(calls[1].Get("arg12.at"), "00000000");
    for (const FieldRecord& call : calls)
        EXPECT_EQ(call.GetNumber("pid"), static_cast<long long>(GetCurrentProcessId()));
}

TEST(Brenmoor, AnswersAsItsConfigurationSays)
{
    TempFolder folder;
    CopiedTool tool(folder, "Brenmoor.dll");
    StartUpgradeProc pfnStart = tool.Entry();
    ASSERT_NE(pfnStart, nullptr);
    std::string ini = folder.File("Brenmoor.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("xStartUpgrade", "Result", "0", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("xStartUpgrade", "Reason", "磁盘空间不足", ini.c_str()));

    char szError[64];
    std::memset(szError, '~', sizeof szError);
    EXPECT_EQ(pfnStart("", "", "", "", "", "", "", 0, "", "", "", szError, sizeof szError), 0);
    EXPECT_EQ(GbkText(szError), GbkText("磁盘空间不足"));

    std::memset(szError, '~', sizeof szError);
    EXPECT_EQ(pfnStart("", "", "", "", "", "", "", 0, "", "", "", szError, 5), 0);
    EXPECT_EQ(GbkText(std::string(szError, 6)), GbkText(std::string("磁盘") + '\0' + '~'));

    ASSERT_TRUE(WritePrivateProfileStringA("xStartUpgrade", "Result", "1", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("xStartUpgrade", "Reason", nullptr, ini.c_str()));
    std::memset(szError, '~', sizeof szError);
    EXPECT_EQ(pfnStart("", "", "", "", "", "", "", 0, "", "", "", szError, sizeof szError), 1);
    EXPECT_EQ(szError[0], '~');
}

}   // namespace
