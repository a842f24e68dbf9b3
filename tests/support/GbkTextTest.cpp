// How a GBK text prints in a failure: the characters as UTF-8, every byte
// that is none escaped, the bytes beside; and that it compares by bytes.
// The inputs are GBK (the tests are compiled with -fexec-charset=GBK), the
// printed forms UTF-8 (u8 literals).
#include "tests/support/GbkText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GbkText, PrintsItsCharactersAsUtf8BesideItsBytes)
{
    struct Case {
        const char* pszWhat;
        std::string bytes;
        const char* pszPrinted;
    } const cases[] = {
        {"a state text", "    交易时间内不准升级。",
         u8"\"    交易时间内不准升级。\" (GBK 20 20 20 20 bd bb d2 d7 ca b1 bc e4 c4 da b2 bb d7 "
         u8"bc c9 fd bc b6 a1 a3)"},
        {"the full-width comma", "因此，不用",
         u8"\"因此，不用\" (GBK d2 f2 b4 cb a3 ac b2 bb d3 c3)"},
        {"plain ASCII, without its bytes", "6.2.0.118", "\"6.2.0.118\""},
        {"control bytes, quotes and backslashes escaped", "a\nb\r\t\"c\\",
         "\"a\\nb\\r\\t\\\"c\\\\\""},
        {"the empty text", "", "\"\""},
        {"a lead byte at the end", "升\xc9", u8"\"升\\xC9\" (GBK c9 fd c9)"},
        {"a lead byte before a byte below 0x40", "\xc9!", "\"\\xC9!\" (GBK c9 21)"},
        // clang-format off
        {"a byte that begins no character", "\xff" "a", "\"\\xFFa\" (GBK ff 61)"},
        // clang-format on
        {"a zero byte inside", std::string("a\0b", 3), "\"a\\x00b\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(::testing::PrintToString(GbkText(c.bytes)), c.pszPrinted) << c.pszWhat;
}

TEST(GbkText, PrintsInsideContainersAndAsNull)
{
    EXPECT_EQ(::testing::PrintToString(GbkTextsOf({"交易", "ok"})),
              u8"{ \"交易\" (GBK bd bb d2 d7), \"ok\" }");
    EXPECT_EQ(::testing::PrintToString(GbkText(static_cast<const char*>(nullptr))), "NULL");
}

TEST(GbkText, ComparesByItsBytes)
{
    EXPECT_EQ(GbkText("交易"), GbkText(std::string("\xbd\xbb\xd2\xd7")));
    EXPECT_NE(GbkText("交易"), GbkText("交易 "));
    EXPECT_NE(GbkText(std::string("a\0b", 3)), GbkText("a"));
    EXPECT_NE(GbkText(static_cast<const char*>(nullptr)), GbkText(""));
    EXPECT_EQ(GbkText(static_cast<const char*>(nullptr)),
              GbkText(static_cast<const char*>(nullptr)));
}

}   // namespace
