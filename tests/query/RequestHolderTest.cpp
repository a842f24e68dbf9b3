// The request holder: commands and items in host memory, their chains, and
// every block given back exactly once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "contract/ParamList.h"
#include "query/RequestHolder.h"
#include "tests/query/LinkedStaticModule.h"

namespace {

// `module` is declared before `allocator`, which refers into it. SetUp runs after both are built
// and before the test body, so the first item added in a test is numbered 57 and the next 58.
class Holder : public ::testing::Test {
protected:
    void SetUp() override { module.session.CurrentScenario().communication.nFirstRequestNo = 57; }

    // An answer line hung on the command the way the host does it.
    void HangAnswer(RequestCommand& command, const char* pszText)
    {
        auto* pItem = static_cast<RequestItem*>(allocator.Allocate(sizeof(RequestItem)));
        ASSERT_NE(pItem, nullptr);
        // Memory from the host's allocator does not start as zero, so both links and the text need
        // clearing before use.
        std::memset(pItem, 0, sizeof *pItem);
        std::strcpy(pItem->szText, pszText);
        // New answers go in at the head: after "A|" and "B|" the chain reads B, A. The old head's
        // back link is set before the head moves, because afterwards the old head could only be
        // reached through the new item.
        pItem->pNext = command.pAnswer;
        if (command.pAnswer)
            command.pAnswer->pPrev = pItem;
        command.pAnswer = pItem;
    }

    LinkedStaticModule module;
    GuardAllocator& allocator = module.session.Allocator();
    CParamList params{kParamGrowBy};
};

TEST_F(Holder, CreateZeroesTheWholeCommandAndStoresItsSettings)
{
    RequestHolder holder;
    ASSERT_EQ(holder.Create(11, 22, "text one", "text two", 0xBEEF, 33), 1);
    const RequestCommand* p = holder.Command();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(allocator.SizeOf(p), 1528u);
    EXPECT_EQ(p->nCmdWord1, 11);
    EXPECT_EQ(p->nCmdWord2, 22);
    EXPECT_STREQ(p->szCmdText1, "text one");
    EXPECT_STREQ(p->szCmdText2, "text two");
    EXPECT_EQ(p->wCmdFlag, 0xBEEF);
    EXPECT_EQ(p->nCmdWord3, 33);
    // The host's fresh memory is not zero; every other byte must be now.
    RequestCommand expected;
    // Clearing the whole structure first also zeroes any padding and the bytes behind each text's
    // terminator, which the memcmp below includes.
    std::memset(&expected, 0, sizeof expected);
    expected.nCmdWord1 = 11;
    expected.nCmdWord2 = 22;
    std::strcpy(expected.szCmdText1, "text one");
    std::strcpy(expected.szCmdText2, "text two");
    expected.wCmdFlag = 0xBEEF;
    expected.nCmdWord3 = 33;
    EXPECT_EQ(std::memcmp(p, &expected, sizeof expected), 0);
}

TEST_F(Holder, CreateKeepsAtMost63BytesOfEachText)
{
    RequestHolder holder;
    // 100 characters offered to each text must come back as 63 plus a terminator. An unbounded
    // copy of the second text would run into the flag, which was passed as 0 and must still be 0.
    std::string longText(100, 't');
    ASSERT_EQ(holder.Create(0, 2, longText.c_str(), longText.c_str(), 0, 0), 1);
    EXPECT_EQ(std::string(holder.Command()->szCmdText1), std::string(63, 't'));
    EXPECT_EQ(std::string(holder.Command()->szCmdText2), std::string(63, 't'));
    EXPECT_EQ(holder.Command()->wCmdFlag, 0);   // the field after the texts
    holder.Release();
    EXPECT_TRUE(allocator.Clean());
}

TEST_F(Holder, CreateOnAHeldCommandFreesTheOldOneWithBothChains)
{
    RequestHolder holder;
    ASSERT_EQ(holder.Create(0, 2, "", "", 0, 0), 1);
    ASSERT_EQ(holder.AddRequestItem(params, 0), 57);
    ASSERT_EQ(holder.AddRequestItem(params, 0), 58);
    HangAnswer(*holder.Command(), "A|");
    HangAnswer(*holder.Command(), "B|");
    // One command, two request items and two answer items.
    ASSERT_EQ(allocator.LiveBlocks(), 5u);

    // Reusing the holder must free all five old blocks and leave just the new command live. The
    // free count of 5 also rules out a block being given back twice or forgotten.
    ASSERT_EQ(holder.Create(1, 2, "", "", 0, 0), 1);
    EXPECT_EQ(allocator.LiveBlocks(), 1u);
    EXPECT_EQ(allocator.Counts().nFrees, 5);
    EXPECT_TRUE(allocator.IsLive(holder.Command()));
    holder.Release();
    EXPECT_TRUE(allocator.Clean());
}

// Both items are built from the same parameters, so their lines differ only in the request number.
// The checks walk the chain in both directions: the first item has no predecessor, the second
// points back to it and ends the chain.
TEST_F(Holder, TwoAdditionsAreLinkedInOrderAndCounted)
{
    RequestHolder holder;
    ASSERT_EQ(holder.Create(0, 2, "", "", 0, 0), 1);
    params.AddString("3001");
    EXPECT_EQ(holder.AddRequestItem(params, 0), 57);
    EXPECT_EQ(holder.AddRequestItem(params, 7), 58);

    const RequestCommand* p = holder.Command();
    EXPECT_EQ(p->nRequestCount, 2);
    EXPECT_EQ(p->pAnswer, nullptr);
    const RequestItem* pFirst = p->pRequest;
    ASSERT_NE(pFirst, nullptr);
    const RequestItem* pSecond = pFirst->pNext;
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pFirst->pPrev, nullptr);
    EXPECT_EQ(pSecond->pPrev, pFirst);
    EXPECT_EQ(pSecond->pNext, nullptr);
    EXPECT_EQ(allocator.SizeOf(pFirst), 1048u);
    struct Expected {
        const RequestItem* pItem;
        int32_t nFlag;
        // The second argument of AddRequestItem shows up in the item's flag: 0 gave flag 1, and 7
        // gave flag 0.
        const char* pszText;
    } const expected[] = {{pFirst, 1, "R|00-1A-2B-3C-4D-5E|57|3001|"},
                          {pSecond, 0, "R|00-1A-2B-3C-4D-5E|58|3001|"}};
    for (const Expected& e : expected) {
        EXPECT_EQ(e.pItem->nItemWord1, 1);
        EXPECT_EQ(e.pItem->nItemWord2, 1);
        EXPECT_EQ(e.pItem->nItemWord3, 0);
        EXPECT_EQ(e.pItem->nItemFlag, e.nFlag);
        EXPECT_STREQ(e.pItem->szText, e.pszText);
    }
    holder.Release();
    EXPECT_TRUE(allocator.Clean());
}

// In each case one item is added successfully before the fault is set up, so the test can tell
// that a failing second addition leaves the existing chain and its count of 1 alone, not merely
// that an empty holder stays empty.
TEST_F(Holder, AFailedAdditionAddsNothingAndLeaksNothing)
{
    struct Case {
        const char* pszName;
        bool bNoMemory;
        bool bNoRequestNo;
    } const cases[] = {{"no memory for the item", true, false}, {"no request number", false, true}};
    for (const Case& c : cases) {
        RequestHolder holder;
        ASSERT_EQ(holder.Create(0, 2, "", "", 0, 0), 1);
        ASSERT_NE(holder.AddRequestItem(params, 0), 0) << c.pszName;
        module.session.CurrentScenario().communication.nFirstRequestNo = c.bNoRequestNo ? 0 : 57;
        if (c.bNoMemory)
            allocator.RefuseAllocation(1);
        // Taken after the good addition, so it stands at two blocks, the command and its first
        // item. Comparing live blocks rather than allocations allows an item to be allocated and
        // then freed again when no request number can be had.
        size_t nLive = allocator.LiveBlocks();
        EXPECT_EQ(holder.AddRequestItem(params, 0), 0) << c.pszName;
        EXPECT_EQ(allocator.LiveBlocks(), nLive) << c.pszName;
        EXPECT_EQ(holder.Command()->nRequestCount, 1) << c.pszName;
        EXPECT_EQ(holder.Command()->pRequest->pNext, nullptr) << c.pszName;
        holder.Release();
        EXPECT_TRUE(allocator.Clean()) << c.pszName;
        // The session outlives the pass, and the first addition of a pass needs a nonzero request
        // number before the fault is chosen.
        module.session.CurrentScenario().communication.nFirstRequestNo = 57;
    }
}

TEST_F(Holder, WithoutMemoryCreateFailsAndTheHolderIsEmpty)
{
    // The holder has to treat both kinds of refusal alike: Create returns 0, no command is held,
    // and a later addition returns 0 instead of using a missing command.
    for (bool bClaims : {false, true}) {
        module.session.FrameWindow().SetRefusalClaimsSuccess(bClaims);
        RequestHolder holder;
        allocator.RefuseAllocation(1);
        EXPECT_EQ(holder.Create(0, 2, "", "", 0, 0), 0) << bClaims;
        EXPECT_EQ(holder.Command(), nullptr);
        EXPECT_EQ(holder.AddRequestItem(params, 0), 0);   // nothing to add to
    }
    // Refused requests are not counted as allocations, so two refusals leave this at zero.
    EXPECT_EQ(allocator.Counts().nAllocations, 0);
    EXPECT_TRUE(allocator.Clean());
}

TEST_F(Holder, AfterDetachDestructionFreesNothingAndTheNewOwnerFreesEverything)
{
    // Declared outside the inner block so that the address survives the holder. The block's end
    // runs the holder's destructor, and the free count is read only after that.
    RequestCommand* pCommand;
    {
        RequestHolder holder;
        ASSERT_EQ(holder.Create(0, 2, "", "", 0, 0), 1);
        ASSERT_NE(holder.AddRequestItem(params, 0), 0);
        pCommand = holder.Detach();
        EXPECT_EQ(holder.Command(), nullptr);
        // Ownership can be handed over once; a second Detach finds nothing.
        EXPECT_EQ(holder.Detach(), nullptr);
    }
    EXPECT_EQ(allocator.Counts().nFrees, 0);
    ASSERT_TRUE(allocator.IsLive(pCommand));
    HangAnswer(*pCommand, "A|");
    HangAnswer(*pCommand, "B|");
    RequestHolder::FreeRequestCommand(pCommand);
    // The command, its one request item and the two answers hung on it after the hand-over.
    EXPECT_EQ(allocator.Counts().nFrees, 4);
    EXPECT_TRUE(allocator.Clean());
}

TEST_F(Holder, NothingToFreeCallsNoHost)
{
    RequestHolder holder;
    holder.Release();
    RequestHolder::FreeItemChain(nullptr);
    RequestHolder::FreeRequestCommand(nullptr);
    // Summing the two counters catches a call to the host whether it was counted as a free or as
    // the free of an unknown block.
    EXPECT_EQ(allocator.Counts().nFrees + allocator.Counts().nUnknownFrees, 0);
}

TEST_F(Holder, FreeItemChainFreesEveryItemReachedThroughNext)
{
    // This command lives on the stack and serves only to anchor the chain. It must not reach the
    // host's free function, so the expected count is three items and no command.
    RequestCommand command;
    std::memset(&command, 0, sizeof command);
    for (const char* psz : {"1|", "2|", "3|"})
        HangAnswer(command, psz);
    RequestHolder::FreeItemChain(command.pAnswer);
    EXPECT_EQ(allocator.Counts().nFrees, 3);
    EXPECT_TRUE(allocator.Clean());
}

}   // namespace
