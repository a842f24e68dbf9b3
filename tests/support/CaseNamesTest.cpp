// The names a parameterised case gets from its words: GoogleTest takes
// letters, digits and underscores only, and two cases of one name fail the
// suite's registration.
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CaseName, KeepsTheWordsLettersAndDigitsEachWordCapitalised)
{
    struct Case {
        std::string words;
        const char* pszName;
    } const cases[] = {
        {"trading-hours", "TradingHours"},
        {"a 60-byte row", "A60ByteRow"},
        {"FailsWithAReason", "FailsWithAReason"},
        {"  two  spaces_and_underscores ", "TwoSpacesAndUnderscores"},
        {"交易 hours", "Hours"},
        {"", "Unnamed"},
        {"-- 。", "Unnamed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaseName(c.words), c.pszName) << '"' << c.words << '"';
}

struct Named {
    const char* pszName;
    int nValue;
};

TEST(CaseName, TheGeneratorNamesACaseByTheMemberItIsGiven)
{
    const Named named{"server-error", 7};
    EXPECT_EQ(CaseNamedBy<&Named::pszName>()(::testing::TestParamInfo<Named>(named, 3)),
              "ServerError");
}

}   // namespace
