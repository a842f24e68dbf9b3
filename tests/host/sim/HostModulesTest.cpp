// The host's four modules as any module reaches them: through the host's
// bus entry point, with the parameter lists and reply cells of the bus.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "contract/LoginInfo.h"
#include "contract/ParamList.h"
#include "contract/UpdateRecord.h"
#include "host/sim/HostBus.h"
#include "host/sim/HostSession.h"
#include "tests/support/GbkText.h"

namespace {

// Calls go by module and function name through HostDoDataTransfer to the modules that a live
// HostSession has registered. The fixture owns such a session and gives the tests its scenario and
// allocator, so they can change what the host answers and count what it allocates. Its helpers
// build a RequestCommand with a chain of request items in host memory, send it, and free it with
// the answers that came back. Results arrive as a return value, in a reply cell, in a record whose
// address is a parameter, or as an error text.
int Call(const char* pszModule, const char* pszFunction, CParamList* pParams, void* pReply,
         int nValue, char* pszError = nullptr, int nErrorSize = 0)
{
    return HostDoDataTransfer(pszModule, pszFunction, pParams, static_cast<char*>(pReply), nValue,
                              pszError, nErrorSize);
}

// Parameter lists carry an address as a long, so a pointer must be no wider than a long, as in a
// 32-bit Windows program.
long AddressOf(const void* p)
{
    return static_cast<long>(reinterpret_cast<uintptr_t>(p));
}

class HostModules : public ::testing::Test {
protected:
    void* Alloc(int nSize)
    {
        // The size travels as the call's value and the address comes back in the cell. The cell
        // must start at 0: a refusal that claims success leaves it alone, and the caller then
        // still gets null.
        CParamList none(kParamGrowBy);
        DWORD nCell = 0;
        if (!Call("_FrameWindow", "_AllocGlobalMemory", &none, &nCell, nSize))
            return nullptr;
        return reinterpret_cast<void*>(static_cast<uintptr_t>(nCell));
    }
    int Free(const void* p)
    {
        CParamList none(kParamGrowBy);
        // Here the cell carries the address in. The result is 1 for a block that was live and 0
        // for one already freed.
        DWORD nCell = static_cast<DWORD>(reinterpret_cast<uintptr_t>(p));
        return Call("_FrameWindow", "_FreeGlobalMemory", &none, &nCell, 0);
    }
    // A command as the module builds one, in host memory.
    RequestCommand* NewCommand(std::initializer_list<const char*> lines)
    {
        auto* pCommand = static_cast<RequestCommand*>(Alloc(sizeof(RequestCommand)));
        if (!pCommand)
            return nullptr;
        // Host memory does not come zeroed. Without this the chains would have no null at their
        // end, and the count would start from garbage.
        std::memset(pCommand, 0, sizeof *pCommand);
        RequestItem* pLast = nullptr;
        for (const char* pszLine : lines) {
            auto* pItem = static_cast<RequestItem*>(Alloc(sizeof(RequestItem)));
            // A refused item ends the command early; the count and the links still agree with the
            // items that were added.
            if (!pItem)
                break;
            std::memset(pItem, 0, sizeof *pItem);
            // The copy is unchecked, so a line must fit the item's text with its terminating zero.
            std::strcpy(pItem->szText, pszLine);
            // Null for the first item. Each later one points back at its predecessor, whose pNext,
            // or the command's pRequest at the start, is set next.
            pItem->pPrev = pLast;
            (pLast ? pLast->pNext : pCommand->pRequest) = pItem;
            pLast = pItem;
            ++pCommand->nRequestCount;
        }
        return pCommand;
    }
    void FreeChain(RequestItem* p)
    {
        while (p) {
            // Read before the free, because the item's memory may not be touched afterwards.
            RequestItem* pNext = p->pNext;
            EXPECT_EQ(Free(p), 1);
            p = pNext;
        }
    }
    void FreeCommand(RequestCommand* p)
    {
        // Both chains go before the command, which holds their heads. The answers were allocated
        // by the host, but freeing them falls to whoever owns the command.
        FreeChain(p->pRequest);
        FreeChain(p->pAnswer);
        EXPECT_EQ(Free(p), 1);
    }
    int DoFunction(RequestCommand* pCommand, char* pszError, int nErrorSize)
    {
        CParamList params(kParamGrowBy);
        // The command's address is the only parameter, and there is no reply cell: answers hang on
        // the command, and a failure is told by 0 and the text. A null text with size 0 is
        // accepted.
        params.AddLong(AddressOf(pCommand));
        return Call("_Communication", "_DoFunction", &params, nullptr, 0, pszError, nErrorSize);
    }

    // Declared first because members are initialized in order and the two references below are
    // taken from it. A change made through scenario is seen by the next call.
    HostSession session;
    Scenario& scenario = session.CurrentScenario();
    GuardAllocator& allocator = session.Allocator();
};

TEST_F(HostModules, TheFrameAllocatesIntoTheReplyCellAndFreesWhatItAllocated)
{
    void* p = Alloc(1048);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(allocator.SizeOf(p), 1048u);
    EXPECT_EQ(Free(p), 1);
    EXPECT_EQ(Free(p), 0);
    EXPECT_EQ(allocator.Counts().nDoubleFrees, 1);

    // A refusal leaves the cell alone: 0, or success when told to claim it.
    for (bool bClaims : {false, true}) {
        // When refusals claim success the call returns 1 with the cell still 0, so a caller has to
        // look at the cell and not only at the result.
        session.FrameWindow().SetRefusalClaimsSuccess(bClaims);
        allocator.RefuseAllocation(1);
        CParamList none(kParamGrowBy);
        DWORD nCell = 0;
        EXPECT_EQ(Call("_FrameWindow", "_AllocGlobalMemory", &none, &nCell, 16), bClaims ? 1 : 0);
        EXPECT_EQ(nCell, 0u);
    }
    // No cell or no size: nothing is allocated.
    CParamList none(kParamGrowBy);
    DWORD nCell = 0;
    EXPECT_EQ(Call("_FrameWindow", "_AllocGlobalMemory", &none, nullptr, 16), 0);
    EXPECT_EQ(Call("_FrameWindow", "_AllocGlobalMemory", &none, &nCell, 0), 0);
    // Only the first block counts: two requests were refused and two were turned down before any
    // allocation.
    EXPECT_EQ(allocator.Counts().nAllocations, 1);
}

TEST_F(HostModules, UnknownFunctionsFailWithAText)
{
    for (const char* pszModule :
         {"_FrameWindow", "_MainProgram", "_GlobalData", "_Communication"}) {
        // Starts empty, so a first character other than zero proves that the module wrote a text.
        char szError[64] = "";
        EXPECT_EQ(Call(pszModule, "_NoSuchFunction", nullptr, nullptr, 0, szError, sizeof szError),
                  0)
            << pszModule;
        EXPECT_NE(szError[0], '\0') << pszModule;
    }
}

TEST_F(HostModules, TheMacTextIsCutToTheBufferAndAbsentWhenTheScenarioHasNone)
{
    CParamList none(kParamGrowBy);
    char szMac[8];
    std::memset(szMac, 'J', sizeof szMac);
    // Six bytes hold five characters and the terminating zero. The filler at index 6 shows that
    // nothing was written beyond the given size.
    EXPECT_EQ(Call("_Communication", "_GetLocalMacAddress", &none, szMac, 6), 1);
    EXPECT_STREQ(szMac, "00-1A");
    EXPECT_EQ(szMac[6], 'J');
    scenario.communication.macAddress.clear();
    EXPECT_EQ(Call("_Communication", "_GetLocalMacAddress", &none, szMac, sizeof szMac), 0);
    // The failed call leaves the text of the earlier one in the buffer.
    EXPECT_STREQ(szMac, "00-1A");
}

TEST_F(HostModules, RequestNumbersStartFromTheScenarioAndIncrease)
{
    CParamList none(kParamGrowBy);
    for (int32_t nExpected : {57, 58, 59}) {
        int32_t nCell = 0;
        EXPECT_EQ(Call("_Communication", "_MakeRequestNo", &none, &nCell, 4), 1);
        EXPECT_EQ(nCell, nExpected);
    }
    scenario.communication.nFirstRequestNo = 0;
    int32_t nCell = 0;
    EXPECT_EQ(Call("_Communication", "_MakeRequestNo", &none, &nCell, 4), 0);
    EXPECT_EQ(nCell, 0);
    // A first number of 0 makes the call fail, and the failed call is not counted among the
    // numbers given.
    EXPECT_EQ(session.Communication().RequestNumbersGiven(), 3);
}

TEST_F(HostModules, TheMainProgramFillsTheHostsFieldsOnly)
{
    std::unique_ptr<UpdateRecord> record(new UpdateRecord());
    // Seeded before the call, so that a fill which strayed into the module's fields would show
    // below.
    std::strcpy(record->szLoginField1, "module's own");
    std::strcpy(record->szAnswerField8, "module's own");
    scenario.update.toolArg2 = std::string(300, 'x');   // wider than its field
    CParamList params(kParamGrowBy);
    params.AddLong(AddressOf(record.get()));
    EXPECT_EQ(Call("_MainProgram", "_GetUpdateData", &params, nullptr, 0), 1);

    // 300 characters are cut to 255, which leaves room for the terminating zero.
    EXPECT_EQ(std::string(record->szToolArg2), std::string(255, 'x'));
    EXPECT_STREQ(record->szToolArg3, "7708");
    EXPECT_STREQ(record->szToolArg4, "D:\\Halverin");
    EXPECT_STREQ(record->szToolArg5, "D:\\Halverin\\Backup");
    EXPECT_STREQ(record->szDisplayText, "6.1.3.207");
    EXPECT_STREQ(record->szAnswerField7, "6.2.0.118");
    EXPECT_EQ(record->iVersionState, 1);
    EXPECT_EQ(record->iToolArg8, 1);
    EXPECT_STREQ(record->szToolArg9, "Halverin.exe");
    EXPECT_STREQ(record->szToolArg10, "Halverin.exe;Ostvane.dll;afx.dll");
    EXPECT_STREQ(record->szToolArg11, "6.1.3.207");
    EXPECT_STREQ(record->szLoginField1, "module's own");
    EXPECT_STREQ(record->szAnswerField8, "module's own");
    EXPECT_TRUE(record->strHostText.IsEmpty());
    EXPECT_EQ(session.MainProgram().Fills(), 1);

    // Without a record address in the list there is nothing to fill, and the call fails.
    CParamList empty(kParamGrowBy);
    EXPECT_EQ(Call("_MainProgram", "_GetUpdateData", &empty, nullptr, 0), 0);
}

TEST_F(HostModules, GlobalDataFillsTheWholeLoginBlock)
{
    LoginInfo info;
    // With no zero byte in the block beforehand, each text that ends properly and the zero at
    // offset 2815 must come from the fill.
    std::memset(&info, 0x5A, sizeof info);
    CParamList params(kParamGrowBy);
    params.AddLong(AddressOf(&info));
    EXPECT_EQ(Call("_GlobalData", "_GetLoginInfo", &params, nullptr, 0), 1);
    const char* p = reinterpret_cast<const char*>(&info);
    EXPECT_STREQ(p + 0, "310012345678");
    EXPECT_EQ(GbkText(p + 17), GbkText("江城营业部"));
    EXPECT_STREQ(p + 2440, "8801");
    EXPECT_EQ(GbkText(p + 2461), GbkText("王明"));
    EXPECT_EQ(p[2815], '\0');
    EXPECT_EQ(session.GlobalData().Fills(), 1);
}

TEST_F(HostModules, DoFunctionSendsEveryRequestLineAndHangsTheAnswersOnTheCommand)
{
    // One function number the server answers and one it does not: 3001 brings two lines, 9999 a
    // refusal, and the call as a whole still succeeds.
    RequestCommand* pCommand = NewCommand({"R|M|57|3001|a|b|", "R|M|58|9999|"});
    ASSERT_NE(pCommand, nullptr);
    char szError[64] = "untouched";
    ASSERT_EQ(DoFunction(pCommand, szError, sizeof szError), 1);
    EXPECT_STREQ(szError, "untouched");
    EXPECT_EQ(session.Server().Requests(), 2);
    EXPECT_EQ(session.Server().LastRequest(), "R|M|58|9999|");
    ASSERT_EQ(session.Communication().LastRequestItems().size(), 2u);
    EXPECT_STREQ(session.Communication().LastRequestItems()[0].szText, "R|M|57|3001|a|b|");

    // Three answers: the version line, its path line, the refusal of 9999.
    std::vector<const RequestItem*> answers;
    for (const RequestItem* p = pCommand->pAnswer; p; p = p->pNext) {
        // The chain must be linked both ways, with null before the first answer.
        EXPECT_EQ(p->pPrev, answers.empty() ? nullptr : answers.back());
        // Each answer is a host block of its own, so FreeChain can free them one by one.
        EXPECT_EQ(allocator.SizeOf(p), sizeof(RequestItem));
        answers.push_back(p);
    }
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(std::string(answers[0]->szText).substr(0, 14), "A|57|3001|Y|0|");
    EXPECT_EQ(std::string(answers[1]->szText),
              "A|57|3001|Y|0||6.2.0.118|D:\\Halverin\\Upgrade\\6.2.0.118\\|");
    EXPECT_EQ(GbkText(answers[2]->szText), GbkText("A|58|9999|N|-1|不支持的功能号！|"));
    FreeCommand(pCommand);
    EXPECT_TRUE(allocator.Clean());
}

TEST_F(HostModules, AnAnswerLongerThanAnItemArrivesCutAndTerminated)
{
    scenario.answer3001.outcome = AnswerScenario::kLines;
    scenario.answer3001.lines = {std::string(1500, 'L')};
    RequestCommand* pCommand = NewCommand({"R|M|57|3001|"});
    ASSERT_NE(pCommand, nullptr);
    ASSERT_EQ(DoFunction(pCommand, nullptr, 0), 1);
    ASSERT_NE(pCommand->pAnswer, nullptr);
    // 1500 bytes are cut to the 1023 that fit before the terminating zero.
    EXPECT_EQ(std::string(pCommand->pAnswer->szText), std::string(1023, 'L'));
    FreeCommand(pCommand);
    EXPECT_TRUE(allocator.Clean());
}

TEST_F(HostModules, DoFunctionFailuresReturnZeroWithTheHostsText)
{
    struct Case {
        const char* pszName;
        int nRefused;           // allocation to refuse, counted from the call
        bool bFails;            // the scenario says "_DoFunction" fails
        bool bForeignAddress;   // a command not from the host's memory
        const char* pszError;
        size_t nAnswers;   // answers left on the command
    } const cases[] = {
        {"told to fail", 0, true, false, "与交易服务器的连接已断开！", 0},
        {"not a command of the host", 0, false, true, "请求命令无效！", 0},
        {"no memory for the first answer", 1, false, false, "内存不足，无法接收应答！", 0},
        {"no memory for the second answer", 2, false, false, "内存不足，无法接收应答！", 1},
    };
    for (const Case& c : cases) {
        scenario.communication.bDoFunctionFails = c.bFails;
        scenario.communication.failText = "与交易服务器的连接已断开！";
        RequestCommand* pCommand = NewCommand({"R|M|57|3001|"});
        ASSERT_NE(pCommand, nullptr);
        // A copy on the stack with the same request chain: only its address is wrong. It must not
        // be freed, since the chain belongs to pCommand.
        RequestCommand foreign = *pCommand;
        // Set after NewCommand, so that its two allocations are not counted. 0 refuses none; 2
        // lets the version line through and refuses the path line, which leaves one answer.
        allocator.RefuseAllocation(c.nRefused);
        char szError[64] = "";
        EXPECT_EQ(DoFunction(c.bForeignAddress ? &foreign : pCommand, szError, sizeof szError), 0)
            << c.pszName;
        EXPECT_EQ(GbkText(szError), GbkText(c.pszError)) << c.pszName;
        size_t nAnswers = 0;
        for (const RequestItem* p = pCommand->pAnswer; p; p = p->pNext)
            ++nAnswers;
        EXPECT_EQ(nAnswers, c.nAnswers) << c.pszName;
        FreeCommand(pCommand);
        // Even a half-built chain of answers can be freed in full, so a failed call leaks nothing.
        EXPECT_TRUE(allocator.Clean()) << c.pszName;
    }
}

TEST(HostSession, RegistersItsFourModulesForItsLifetime)
{
    const char* const keys[] = {"_FrameWindow", "_MainProgram", "_GlobalData", "_Communication"};
    {
        HostSession session;
        for (const char* pszKey : keys) {
            char szError[64] = "";
            Call(pszKey, "_NoSuchFunction", nullptr, nullptr, 0, szError, sizeof szError);
            // Any text but the bus's own for an unregistered name shows that a module took the
            // call. Once the session is gone, that very text must come back.
            EXPECT_NE(std::string(szError), UnknownModuleText(pszKey)) << pszKey;
        }
    }
    for (const char* pszKey : keys) {
        char szError[64] = "";
        EXPECT_EQ(Call(pszKey, "_NoSuchFunction", nullptr, nullptr, 0, szError, sizeof szError), 0);
        EXPECT_EQ(std::string(szError), UnknownModuleText(pszKey)) << pszKey;
    }
}

}   // namespace
