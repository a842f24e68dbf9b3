// The module's calls of the host's services, over the real bus to the host
// simulator's modules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "contract/LoginInfo.h"
#include "contract/UpdateRecord.h"
#include "frame/HostServices.h"
#include "tests/query/LinkedStaticModule.h"
#include "tests/support/GbkText.h"

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own linked module,
// session and scenario. The two references point into `module`, and members are initialised in
// declaration order, so `module` has to stay declared first.
class HostServices : public ::testing::Test {
protected:
    LinkedStaticModule module;
    GuardAllocator& allocator = module.session.Allocator();
    Scenario& scenario = module.session.CurrentScenario();
};

TEST_F(HostServices, AllocationGivesALiveBlockOfTheSizeAskedAndFreeingReturnsIt)
{
    void* p = AllocGlobalMemory(1528);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(allocator.IsLive(p));
    EXPECT_EQ(allocator.SizeOf(p), 1528u);
    EXPECT_EQ(FreeGlobalMemory(p), 1);
    EXPECT_FALSE(allocator.IsLive(p));
    EXPECT_TRUE(allocator.Clean());
    // A second free reaches the host, which notices it.
    EXPECT_EQ(FreeGlobalMemory(p), 0);
    EXPECT_EQ(allocator.Counts().nDoubleFrees, 1);
}

TEST_F(HostServices, NoMemoryIsNullAlsoWhenTheHostClaimsSuccessWithoutAnAddress)
{
    // The first pass has the host refuse openly, the second has it refuse while claiming success.
    // The refusal is armed again in each pass, and the counter runs on across both: 1 after the
    // first, 2 after the second. That shows each null came from a real refusal.
    for (bool bClaims : {false, true}) {
        module.session.FrameWindow().SetRefusalClaimsSuccess(bClaims);
        allocator.RefuseAllocation(1);
        EXPECT_EQ(AllocGlobalMemory(1048), nullptr) << bClaims;
        EXPECT_EQ(allocator.Counts().nRefusals, bClaims ? 2 : 1);
    }
    EXPECT_TRUE(allocator.Clean());
}

TEST_F(HostServices, MacAddressIsTheHostsTextOrEmpty)
{
    struct Case {
        const char* pszName;
        std::string mac;
        std::string expected;
    } const cases[] = {
        {"a MAC", "00-1A-2B-3C-4D-5E", "00-1A-2B-3C-4D-5E"},
        {"none", "", ""},
        {"longer than the buffer", std::string(100, 'M'), std::string(63, 'M')},
    };
    for (const Case& c : cases) {
        scenario.communication.macAddress = c.mac;
        char szMac[64];
        std::memset(szMac, 'J', sizeof szMac);   // junk that "emptied first" must clear
        // The call returns the caller's own buffer. With 100 bytes of MAC and 64 bytes of room, 63
        // characters and the terminator arrive; with no MAC the junk must have become an empty
        // string.
        EXPECT_EQ(GetLocalMacAddress(szMac, sizeof szMac), szMac) << c.pszName;
        EXPECT_EQ(std::string(szMac), c.expected) << c.pszName;
    }
}

TEST_F(HostServices, RequestNumbersIncreaseAndAreZeroWhenTheHostGivesNone)
{
    scenario.communication.nFirstRequestNo = 57;
    EXPECT_EQ(MakeRequestNo(), 57);
    EXPECT_EQ(MakeRequestNo(), 58);
    // Setting the start to 0 after two numbers were given out must yield 0, not 59.
    scenario.communication.nFirstRequestNo = 0;
    EXPECT_EQ(MakeRequestNo(), 0);
}

TEST_F(HostServices, TheHostFillsTheUpdateRecordAndTheLoginBlockAtTheirAddresses)
{
    auto record = NewRecord();
    EXPECT_EQ(GetUpdateData(record.get()), 1);
    EXPECT_EQ(record->iVersionState, 1);
    EXPECT_STREQ(record->szDisplayText, "6.1.3.207");
    EXPECT_EQ(GbkText(record->szUpgradeNotes),
              GbkText("1. 新增条件单与预埋单功能。\n2. 修正行情刷新偶尔停顿的问题。"));
    EXPECT_STREQ(record->szUpgradePath, "D:\\Halverin\\Upgrade\\6.2.0.118\\");
    EXPECT_EQ(module.session.MainProgram().Fills(), 1);

    LoginInfo info;
    // The pattern holds no zero byte, so the texts compare equal only if the host wrote both the
    // characters and their terminators.
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_EQ(GetLoginInfo(&info), 1);
    EXPECT_STREQ(info.szLoginField1, "310012345678");
    EXPECT_EQ(GbkText(info.szLoginField2), GbkText("江城营业部"));
    EXPECT_STREQ(info.szLoginField3, "8801");
    EXPECT_EQ(GbkText(info.szLoginField4), GbkText("王明"));
}

TEST_F(HostServices, AFailingFillLeavesTheRecordAsItWas)
{
    scenario.update.bFails = true;
    scenario.login.bFails = true;
    auto record = NewRecord();
    // A mark in the otherwise zeroed record: without it, a failing fill that cleared the text
    // first would leave the same bytes and go unnoticed. The snapshot has to be taken after it.
    std::memset(record->szDisplayText, 'k', 10);
    auto before = BytesOf(*record);
    EXPECT_EQ(GetUpdateData(record.get()), 0);
    EXPECT_EQ(BytesOf(*record), before);
    LoginInfo info;
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_EQ(GetLoginInfo(&info), 0);
    EXPECT_EQ(static_cast<unsigned char>(info.szLoginField1[0]), 0x5Au);
}

TEST_F(HostServices, MenuItemsReachTheFrame)
{
    EXPECT_EQ(SelectMenuItem("_NormalOrder"), 1);
    // Asserted rather than expected, because the next line indexes element 0.
    ASSERT_EQ(module.session.FrameWindow().SelectedItems().size(), 1u);
    EXPECT_EQ(module.session.FrameWindow().SelectedItems()[0], "_NormalOrder");
}

TEST_F(HostServices, AFailingDoFunctionReturnsZeroWithTheHostsText)
{
    scenario.communication.bDoFunctionFails = true;
    scenario.communication.failText = "与交易服务器的连接已断开！";
    char szError[64] = "";
    EXPECT_EQ(DoFunction(nullptr, szError, sizeof szError), 0);
    EXPECT_EQ(GbkText(szError), GbkText("与交易服务器的连接已断开！"));
    // The failure text alone could come from the module's side; the count shows the call got as
    // far as the host.
    EXPECT_EQ(module.session.Communication().DoFunctionCalls(), 1);
}

}   // namespace
