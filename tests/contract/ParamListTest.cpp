// The parameter list: the texts and the block layout every module shares.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "contract/ParamList.h"

namespace {

// The slot that the shared layout puts text i in, computed from the block's
// address rather than through the list.
const char* RawSlot(const CParamList& list, int i)
{
    // Slot i begins after an 8-byte header at a fixed stride of 1024 bytes, so text 2 starts at
    // byte 8 + 2048 = 2056. The block must exist already: the tests call this only after a text
    // went in.
    return reinterpret_cast<const char*>(list.m_pBlock) + 8 + 1024 * i;
}

// A slot holds 1024 bytes including the terminating zero, so 1023 characters just fit and 1024 do
// not. A refused text must also leave the count as it was.
TEST(ParamList, AcceptsTextsUpTo1023BytesAndRefusesLongerOnes)
{
    struct Case {
        size_t nLength;
        BOOL bAccepted;
    } const cases[] = {{0, TRUE},    {1, TRUE},     {1022, TRUE},
                       {1023, TRUE}, {1024, FALSE}, {5000, FALSE}};
    for (const Case& c : cases) {
        CParamList list(kParamGrowBy);
        // Puts the text under test into slot 1, where a wrong stride would show; in slot 0 only
        // the header size would matter.
        list.AddString("first");
        std::string text(c.nLength, 'x');
        EXPECT_EQ(list.AddString(text.c_str()), c.bAccepted) << c.nLength;
        ASSERT_EQ(list.GetCount(), c.bAccepted ? 2 : 1) << c.nLength;
        if (c.bAccepted) {
            EXPECT_EQ(std::string(list.GetAt(1)), text);
            // Compares addresses, not characters: GetAt must point into the block itself.
            EXPECT_EQ(RawSlot(list, 1), list.GetAt(1));
        }
    }
}

TEST(ParamList, BlockFollowsTheSharedLayout)
{
    CParamList list(kParamGrowBy);
    // No block exists until the first text is added.
    EXPECT_EQ(list.m_pBlock, nullptr);
    EXPECT_EQ(list.m_nGrowBy, 10);
    list.AddString("A");
    list.AddLong(3001);
    list.AddLong(-5);
    ASSERT_NE(list.m_pBlock, nullptr);
    EXPECT_EQ(list.m_pBlock->nCapacity, 10);
    EXPECT_EQ(list.m_pBlock->nCount, 3);
    // GlobalSize expects a handle; the block's address serves as one because fixed global memory
    // has handle and pointer equal. The size is 8 + 10240 = 10248 bytes.
    EXPECT_EQ(GlobalSize(list.m_pBlock), 8u + 1024u * 10u);
    EXPECT_STREQ(RawSlot(list, 0), "A");
    EXPECT_STREQ(RawSlot(list, 1), "3001");
    EXPECT_STREQ(RawSlot(list, 2), "-5");
}

// With a step of 10, 21 texts force two growths: text 10 takes the capacity to 20, text 20 to 30.
TEST(ParamList, GrowsLinearlyAndKeepsEveryTextByteForByte)
{
    CParamList list(kParamGrowBy);
    std::string texts[21];
    for (int i = 0; i < 21; ++i) {
        // Texts of different lengths, GBK bytes among them.
        texts[i] = std::string(static_cast<size_t>(i * 40), static_cast<char>('a' + i)) + "交易" +
                   std::to_string(i);
        ASSERT_TRUE(list.AddString(texts[i].c_str()));
        int nExpectedCapacity = i < 10 ? 10 : (i < 20 ? 20 : 30);
        ASSERT_EQ(list.m_pBlock->nCapacity, nExpectedCapacity) << i;
        if (i == 10) {
            EXPECT_EQ(GlobalSize(list.m_pBlock), 8u + 1024u * 20u);
        }
    }
    ASSERT_EQ(list.GetCount(), 21);
    // Runs after the last growth, so the early texts must have survived both moves to a larger
    // block.
    for (int i = 0; i < 21; ++i) {
        ASSERT_NE(list.GetAt(i), nullptr);
        // The extra byte brings the terminating zero into the comparison.
        EXPECT_EQ(0, std::memcmp(list.GetAt(i), texts[i].c_str(), texts[i].size() + 1)) << i;
        EXPECT_EQ(RawSlot(list, i), list.GetAt(i));
    }
}

TEST(ParamList, RemoveAllKeepsTheBlockForTheNextText)
{
    CParamList list(kParamGrowBy);
    for (int i = 0; i < 12; ++i)
        list.AddLong(i);
    // Twelve numbers have already forced one growth, so both the address and the capacity of 20
    // can be seen to survive RemoveAll.
    ParamBlock* pBlock = list.m_pBlock;
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.m_pBlock, pBlock);
    EXPECT_EQ(pBlock->nCapacity, 20);

    ASSERT_TRUE(list.AddString("again"));
    EXPECT_EQ(list.m_pBlock, pBlock);   // no new allocation
    EXPECT_EQ(list.GetAt(0), RawSlot(list, 0));
    EXPECT_STREQ(list.GetAt(0), "again");
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(ParamList, GetAtAnswersNullOutsideTheTexts)
{
    // This list has no block at all, so GetAt must answer null without reading a count from one.
    CParamList empty(kParamGrowBy);
    CParamList two(kParamGrowBy);
    two.AddString("x");
    two.AddString("");
    struct Case {
        const CParamList* pList;
        int nIndex;
        bool bFound;
    } const cases[] = {
        {&empty, 0, false}, {&empty, -1, false}, {&two, -1, false},   {&two, 0, true},
        {&two, 1, true},    {&two, 2, false},    {&two, 1000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pList->GetAt(c.nIndex) != nullptr, c.bFound) << c.nIndex;
    EXPECT_STREQ(two.GetAt(1), "");   // an empty text occupies a slot
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(two.GetCount(), 2);
}

// The smallest long is written as -2147483647L - 1 because 2147483648 does not fit a 32-bit long
// before the minus sign applies.
TEST(ParamList, NumbersAreWrittenAsPlainDecimal)
{
    struct Case {
        long nValue;
        const char* pszText;
    } const cases[] = {{3001, "3001"},
                       {-5, "-5"},
                       {0, "0"},
                       {2147483647L, "2147483647"},
                       {-2147483647L - 1, "-2147483648"}};
    for (const Case& c : cases) {
        CParamList list(kParamGrowBy);
        ASSERT_TRUE(list.AddLong(c.nValue));
        EXPECT_STREQ(list.GetAt(0), c.pszText);
    }
}

// A step of 0 taken literally would never add a slot. The capacity of 3 after three adds shows
// growth by one slot each time.
TEST(ParamList, AGrowthStepBelowOneStillLeavesRoom)
{
    CParamList list(0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(list.AddLong(i));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.m_pBlock->nCapacity, 3);
    EXPECT_STREQ(list.GetAt(2), "2");
}

}   // namespace
