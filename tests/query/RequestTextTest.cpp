// Request lines and answer fields: the line format byte for byte, field
// splitting on bytes, and every copy bounded by its destination.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "contract/ParamList.h"
#include "query/RequestText.h"
#include "tests/query/LinkedStaticModule.h"
#include "tests/support/GbkText.h"

namespace {

// A GBK character whose second byte is the separator's value.
const char kTrailIsSeparator[] = "\xB0\x7C";

// Positions count from zero: in "A|B|" the separators stand at 1 and 3. A field exists only if a
// separator closes it, so field 2 of "A|B" is empty and its position is -1. The substitute byte
// turns into "|" only in the copied field and does not split: "a\x01b|" has its first separator at
// 3. A GBK trail byte equal to "|" does split, which cuts the character in two.
TEST(AnswerFields, SplitOnBytesAndReadTheSubstituteAsSeparator)
{
    struct Case {
        std::string text;
        int n;                  // field index, and occurrence of "|"
        const char* pszField;   // GetField(text, n)
        int nPosition;          // FindNthChar(text, '|', n)
    } const cases[] = {
        {"A|B|", 1, "A", 1},
        {"A|B|", 2, "B", 3},
        {"A|B|", 3, "", -1},
        {"A||D|", 2, "", 2},
        {"A||D|", 3, "D", 4},
        {"A|B", 1, "A", 1},
        {"A|B", 2, "", -1},
        // clang-format off
        {"a\x01" "b|", 1, "a|b", 3},
        // clang-format on
        {"\x01\x01|", 1, "||", 2},
        {"", 1, "", -1},
        {"A|B|", 0, "", -1},
        {"A|B|", -1, "", -1},
        {std::string("X") + kTrailIsSeparator + "Y|", 1, "X\xB0", 2},
        {std::string("X") + kTrailIsSeparator + "Y|", 2, "Y", 4},
    };
    for (const Case& c : cases) {
        char szField[64];
        // The junk makes sure that an empty result comes from a terminator the call wrote, not
        // from a buffer that happened to be empty.
        std::memset(szField, 'J', sizeof szField);
        EXPECT_EQ(GetAnswerField(c.text.c_str(), szField, c.n), szField);
        EXPECT_STREQ(szField, c.pszField) << c.text << " field " << c.n;
        EXPECT_EQ(FindNthChar(c.text.c_str(), '|', c.n), c.nPosition) << c.text << " #" << c.n;
    }
    // A null text counts as one without separators.
    EXPECT_EQ(FindNthChar(nullptr, '|', 1), -1);
}

TEST(AnswerFields, AFieldIsCutToItsDestinationAndNothingIsWrittenPastIt)
{
    // The size includes the terminator: 8 leaves room for seven letters, 1 for the terminator
    // alone, and 0 for nothing, so then no byte may change.
    struct Case {
        int nSize;
        const char* pszExpected;   // null: the destination is not touched
    } const cases[] = {{16, "ABCDEFGHIJ"}, {8, "ABCDEFG"}, {2, "A"}, {1, ""}, {0, nullptr}};
    for (const Case& c : cases) {
        char buffer[32];
        std::memset(buffer, 'J', sizeof buffer);
        GetField("ABCDEFGHIJ|x|", buffer, c.nSize, '|', 1, '\x01', '|');
        if (c.pszExpected) {
            EXPECT_STREQ(buffer, c.pszExpected) << c.nSize;
        }
        // Checking starts at the given size, or at byte 0 when nothing may be written. Bytes
        // between a short text's terminator and the size are left unchecked.
        for (int i = c.pszExpected ? c.nSize : 0; i < static_cast<int>(sizeof buffer); ++i)
            ASSERT_EQ(buffer[i], 'J') << "size " << c.nSize << " byte " << i;
    }
}

// The status is field 4 and must be exactly "Y" or "y"; "YES", " Y" and an empty status fail. The
// last argument, 6, names the field that holds the message. "A|1|3001|Y" fails too, because no
// separator closes its status, and as it has no field 6 the message is empty.
TEST(AnswerFields, OnlyYOrySucceedsAndAFailureCarriesTheMessageField)
{
    struct Case {
        const char* pszAnswer;
        int nResult;
        const char* pszError;   // null: the buffer is left alone
    } const cases[] = {
        {"A|1|3001|Y|", 1, nullptr},
        {"A|1|3001|y|0||", 1, nullptr},
        {"A|1|3001|YES|0|no way|", 0, "no way"},
        {"A|1|3001|N|13304|交易时间|", 0, "交易时间"},
        {"A|1|3001||0|empty status|", 0, "empty status"},
        {"A|1|3001|N|", 0, ""},
        {"A|1|3001|Y", 0, ""},
        {"A|1|3001| Y|0|blank|", 0, "blank"},
        // clang-format off
        {"A|1|3001|N|0|a\x01" "b|", 0, "a|b"},
        // clang-format on
    };
    for (const Case& c : cases) {
        // The starting text separates a success, which must leave it in place, from a failure
        // without a message, which must replace it with an empty string.
        char szError[32] = "untouched";
        EXPECT_EQ(CheckAnswer(c.pszAnswer, szError, sizeof szError, 6), c.nResult)
            << GbkText(c.pszAnswer);
        EXPECT_EQ(GbkText(szError), GbkText(c.pszError ? c.pszError : "untouched"))
            << GbkText(c.pszAnswer);
    }
}

TEST(AnswerFields, TheMessageIsCutTo255BytesAndThenToTheCallersBuffer)
{
    // Of 400 message bytes, 255 arrive although the buffer has room for 511. A six-byte buffer
    // then gets five and a terminator, and a null buffer of size 0 is accepted with the result
    // unchanged.
    std::string answer = "A|1|3001|N|1|" + std::string(400, 'm') + "|";
    char szError[512];
    std::memset(szError, 'J', sizeof szError);
    EXPECT_EQ(CheckAnswer(answer.c_str(), szError, sizeof szError, 6), 0);
    EXPECT_EQ(std::string(szError), std::string(255, 'm'));
    char szSmall[6];
    EXPECT_EQ(CheckAnswer(answer.c_str(), szSmall, sizeof szSmall, 6), 0);
    EXPECT_STREQ(szSmall, "mmmmm");
    EXPECT_EQ(CheckAnswer(answer.c_str(), nullptr, 0, 6), 0);
}

class RequestLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With these values each line starts with "R|AB|57|", which is eight bytes; the length
        // sums in the tests below build on that.
        Communication().macAddress = "AB";
        Communication().nFirstRequestNo = 57;
    }
    CommunicationScenario& Communication()
    {
        return module.session.CurrentScenario().communication;
    }

    LinkedStaticModule module;
};

// The function returns the request number and still writes the line when that number is 0 or
// negative, so a caller has to check the result and not the text. An empty parameter adds just its
// separator: "a|b" followed by "" ends in "a|b||".
TEST(RequestLine, IsRMacNumberAndTheParametersEachFollowedByASeparator)
{
    struct Case {
        const char* pszName;
        const char* pszMac;
        long nFirstRequestNo;
        std::vector<std::string> params;
        const char* pszLine;
        int nNumber;
    } const cases[] = {
        {"three parameters", "AB", 57, {"3001", "X", "0"}, "R|AB|57|3001|X|0|", 57},
        {"no parameters", "AB", 57, {}, "R|AB|57|", 57},
        {"no MAC", "", 57, {"3001"}, "R||57|3001|", 57},
        {"a separator inside is not escaped", "AB", 57, {"a|b", ""}, "R|AB|57|a|b||", 57},
        {"a negative number", "AB", -5, {"3001"}, "R|AB|-5|3001|", -5},
        {"no request number", "AB", 0, {"3001"}, "R|AB|0|3001|", 0},
    };
    for (const Case& c : cases) {
        LinkedStaticModule module;   // request numbers start afresh
        module.session.CurrentScenario().communication.macAddress = c.pszMac;
        module.session.CurrentScenario().communication.nFirstRequestNo = c.nFirstRequestNo;
        CParamList params(kParamGrowBy);
        for (const std::string& p : c.params)
            params.AddString(p.c_str());
        char szLine[1024];
        std::memset(szLine, 'J', sizeof szLine);
        EXPECT_EQ(BuildRequestLine(params, szLine, sizeof szLine), c.nNumber) << c.pszName;
        EXPECT_STREQ(szLine, c.pszLine) << c.pszName;
        // The rest of the destination is zero.
        for (size_t i = std::strlen(c.pszLine); i < sizeof szLine; ++i)
            ASSERT_EQ(szLine[i], '\0') << c.pszName << " byte " << i;
    }
}

TEST_F(RequestLines, ALineThatWouldPass1023BytesIsCutThereAndStaysTerminated)
{
    // The prefix takes 8 bytes, and the first parameter with its separator 1001, which makes 1009.
    // That leaves 14 of the q's before the limit of 1023. The destination has 2048 bytes, so the
    // limit is the line's own, and everything from byte 1023 to the end must be zero.
    CParamList params(kParamGrowBy);
    params.AddString(std::string(1000, 'p').c_str());
    params.AddString(std::string(1000, 'q').c_str());
    struct Destination {
        char szLine[2048];
        // Placed directly behind the line so that zero filling beyond the destination's size would
        // show.
        char canary[16];
    } dest;
    std::memset(&dest, 'J', sizeof dest);
    EXPECT_EQ(BuildRequestLine(params, dest.szLine, sizeof dest.szLine), 57);
    std::string expected = "R|AB|57|" + std::string(1000, 'p') + "|";
    expected += std::string(1023 - expected.size(), 'q');
    EXPECT_EQ(std::string(dest.szLine), expected);
    for (size_t i = 1023; i < sizeof dest.szLine; ++i)
        ASSERT_EQ(dest.szLine[i], '\0') << i;
    for (char c : dest.canary)
        ASSERT_EQ(c, 'J');
}

TEST_F(RequestLines, ASmallDestinationGetsTheStartOfTheLineAndNothingPastItsSize)
{
    CParamList params(kParamGrowBy);
    params.AddString("3001");
    char buffer[32];
    std::memset(buffer, 'J', sizeof buffer);
    // The whole line would be "R|AB|57|3001|", 13 bytes. Size 8 keeps seven and a terminator, yet
    // the result is still 57, so the return value does not reveal the cut.
    EXPECT_EQ(BuildRequestLine(params, buffer, 8), 57);
    EXPECT_STREQ(buffer, "R|AB|57");
    for (size_t i = 8; i < sizeof buffer; ++i)
        ASSERT_EQ(buffer[i], 'J') << i;
}

}   // namespace
