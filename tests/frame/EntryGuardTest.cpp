// What the two bus entries answer when the work behind them throws: 0 with
// the module's own message, and the next call goes through as usual. The
// static copy of the module shares one binary with the test, so a throw in
// the test's host or window object lands inside the entries' extent as one
// of the module's own would (across binaries it could not get there).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>

#include "contract/NoticeIds.h"
#include "controls/CxDialog.h"
#include "frame/ModuleFrame.h"
#include "host/sim/ModuleLibrary.h"
#include "tests/support/GbkText.h"

namespace {

const char kInternalErrorGbk[] =
    "\xc9\xfd\xbc\xb6\xc4\xa3\xbf\xe9\xc4\xda\xb2\xbf\xb4\xed\xce\xf3\xa3\xa1";

bool g_bThrow = false;

int WINAPI ThrowingHost(const char*, const char*, CParamList*, char*, int, char*, int)
{
    if (g_bThrow)
        throw std::bad_alloc();
    return 77;
}

class ThrowingDialog : public CxDialog {
public:
    ThrowingDialog() : CxDialog(IDD_UPGRADE_NOTICE, nullptr) {}
    void OnAfterShow() override
    {
        if (g_bThrow)
            throw std::bad_alloc();
    }
};

struct EntryCase {
    const char* pszName;
    DataTransferProc pfnEntry;
    const char* pszModule;
    const char* pszFunction;
    int nUsualResult;
};

const EntryCase kCases[] = {
    {"forwarded through DoDataTransfer", DoDataTransfer, "_Communication", "_DoFunction", 77},
    {"forwarded through SADoDataTransfer", SADoDataTransfer, "_Communication", "_DoFunction", 77},
    {"a window command of the module's own", DoDataTransfer, kModuleKey, "_ShowWindow", 1},
};

TEST(EntryGuard, AThrowInsideAnEntryAnswersZeroWithTheModulesOwnMessage)
{
    ThrowingDialog dialog;
    RegisterModule(kModuleKey, &ModuleHostLink(), &dialog, IDD_UPGRADE_NOTICE);
    CParamList link(kParamGrowBy);
    link.AddLong(0);
    link.AddLong(AddressValue(ThrowingHost));
    link.AddLong(AddressValue(ThrowingHost));
    link.AddString("tests");
    ASSERT_EQ(DoDataTransfer(kModuleKey, "_CreateDllLink", &link, nullptr, 0, nullptr, 0), 1);

    for (const EntryCase& c : kCases) {
        char szError[64];
        std::memset(szError, 0xCC, sizeof szError);
        g_bThrow = true;
        EXPECT_EQ(c.pfnEntry(c.pszModule, c.pszFunction, nullptr, nullptr, 0, szError,
                             sizeof szError),
                  0)
            << c.pszName;
        EXPECT_EQ(GbkText(szError), GbkText(kInternalErrorGbk)) << c.pszName;
        // The message is cut to the buffer as every other one is.
        char szShort[5];
        EXPECT_EQ(c.pfnEntry(c.pszModule, c.pszFunction, nullptr, nullptr, 0, szShort,
                             sizeof szShort),
                  0)
            << c.pszName;
        EXPECT_EQ(GbkText(std::string(szShort, 4)), GbkText(std::string(kInternalErrorGbk, 4)))
            << c.pszName;
        EXPECT_EQ(szShort[4], '\0') << c.pszName;
        EXPECT_EQ(c.pfnEntry(c.pszModule, c.pszFunction, nullptr, nullptr, 0, nullptr, 0), 0)
            << c.pszName << ", no error buffer";

        g_bThrow = false;
        std::memset(szError, 0xCC, sizeof szError);
        EXPECT_EQ(c.pfnEntry(c.pszModule, c.pszFunction, nullptr, nullptr, 0, szError,
                             sizeof szError),
                  c.nUsualResult)
            << c.pszName << ", then";
        EXPECT_EQ(static_cast<unsigned char>(szError[0]), 0xCC) << c.pszName << ", then";
    }
    ModuleHostLink() = HostLink{};
    RegisterModule(nullptr, nullptr, nullptr, 0);
}

}   // namespace
