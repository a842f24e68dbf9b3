// The notice's text and rows where the list cannot show them byte for byte:
// the bounds of the chosen text's buffer, a text that fills the buffer
// without a terminator, and GBK lead bytes at the edges.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "notice/NoticeText.h"
#include "tests/notice/NoticeTexts.h"
#include "tests/support/GbkText.h"

namespace {

using Rows = GbkTexts;

// Every row the cutter gives, each checked to be a stretch of the buffer.
Rows CutRows(const std::string& buffer)
{
    Rows rows;
    NoticeRowCutter cutter(buffer.data(), buffer.size());
    const char* pRow = nullptr;
    size_t nLength = 0;
    while (cutter.Next(&pRow, &nLength)) {
        EXPECT_GE(pRow, buffer.data());
        EXPECT_LE(pRow + nLength, buffer.data() + buffer.size());
        EXPECT_LE(nLength, kNoticeRowMax);
        rows.emplace_back(std::string(pRow, nLength));
    }
    EXPECT_FALSE(cutter.Next(&pRow, &nLength)) << "the last row stays the last";
    return rows;
}

TEST(ChooseStateText, CopiesTheStatesTextIntoTheBufferTerminated)
{
    struct Case {
        int iState;
        const char* pszNotes;
        std::string text;
        bool bOffered;
    } const cases[] = {
        {-2, "notes", kTradingHours, false},
        {-3, "notes", kServerDown, false},
        {0, "notes", kUpToDate, false},
        {2, "notes", kTooOld, false},
        {1, "notes", "notes", true},
        {4, "", "", true},
        {1, nullptr, "", true},
    };
    for (const Case& c : cases) {
        char szText[kNoticeTextSize];
        std::memset(szText, 'z', sizeof szText);
        EXPECT_EQ(ChooseStateText(c.iState, c.pszNotes, szText, sizeof szText), c.bOffered)
            << c.iState;
        EXPECT_EQ(std::string(szText), c.text) << c.iState;
        EXPECT_EQ(std::string(szText + c.text.size(), sizeof szText - c.text.size()),
                  std::string(sizeof szText - c.text.size(), '\0'))
            << "the rest of the buffer is cleared";
    }
}

TEST(ChooseStateText, NeverWritesPastTheBufferAndAlwaysEndsIt)
{
    // The size passed includes the terminator: size 4 keeps "abc" of "abcdef", and size 1 has room
    // for the terminator alone.
    const std::string longNotes(5000, 'n');
    struct Case {
        int iState;
        const char* pszNotes;
        size_t nSize;
        std::string text;
    } const cases[] = {
        {1, longNotes.c_str(), kNoticeTextSize, std::string(kNoticeTextSize - 1, 'n')},
        {1, "abcdef", 4, "abc"},
        {-2, "", 5, kTradingHours.substr(0, 4)},
        {1, "abc", 1, ""},
    };
    for (const Case& c : cases) {
        // Sixteen guard bytes follow the size that is passed on; a change in them is a write past
        // the end.
        std::vector<char> buffer(c.nSize + 16, '~');
        ChooseStateText(c.iState, c.pszNotes, buffer.data(), c.nSize);
        EXPECT_EQ(std::string(buffer.data()), c.text) << "size " << c.nSize;
        EXPECT_EQ(std::string(buffer.data() + c.nSize, 16), std::string(16, '~'))
            << "size " << c.nSize;
    }
    // No room at all: nothing is written, the answer still comes.
    char cGuard = '~';
    EXPECT_TRUE(ChooseStateText(1, "abc", &cGuard, 0));
    EXPECT_EQ(cGuard, '~');
}

TEST(NoticeRowCutter, ReadsNoFurtherThanTheBuffer)
{
    std::string full(130, 'f');
    std::string fullText(kNoticeTextSize - 1, 'a');
    Rows fullRows(68, std::string(60, 'a'));
    fullRows.push_back(std::string(15, 'a'));
    struct Case {
        const char* pszWhat;
        std::string buffer;   // exactly the bytes the cutter may read
        Rows rows;
    } const cases[] = {
        {"no terminator", full, {full.substr(0, 60), full.substr(60, 60), full.substr(120)}},
        {"no terminator after a full row",
         full.substr(0, 120),
         {full.substr(0, 60), full.substr(60, 60), ""}},
        {"nothing to read", "", {""}},
        {"a line feed last of all", "ab\n", {"ab", ""}},
        {"a lead byte last of all", std::string(10, 'x') + "\xc9", {std::string(10, 'x') + "\xc9"}},
        {"a lead byte before the terminator", "ab\xc9" + std::string(1, '\0') + "cd", {"ab\xc9"}},
        {"a lead byte before an ASCII byte",
         std::string(59, 'x') + "\xc9" + "A" + '\0',
         {std::string(59, 'x') + "\xc9", "A"}},
        {"a character across byte 59",
         std::string(59, 'x') + "\xc9\xfd" + "y" + '\0',
         {std::string(59, 'x') + "\xc9\xfd", "y"}},
        {"the longest text", fullText + '\0', fullRows},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutRows(c.buffer), c.rows) << c.pszWhat;
}

}   // namespace
