// Names for the cases of a parameterised suite, so that a failure reads
// ".../TradingHours" rather than ".../4": the words of a member of the
// parameter, letters and digits only, each word capitalised.
//   INSTANTIATE_TEST_SUITE_P(Files, ShippedScenario, ::testing::Values(...),
//                            CaseNamedBy<&ScenarioCase::pszFile>());
// GoogleTest refuses two cases of one name, so each must have its own. The
// parameter's type gets a PrintTo of its own too, for the line "where
// GetParam() = ...". Every test executable checks both
// (tests/support/ReadableFailures.cpp).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// "trading-hours" is "TradingHours", "a 60-byte row" "A60ByteRow".
inline std::string CaseName(const std::string& words)
{
    std::string name;
    bool bNewWord = true;
    for (char c : words) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80 || !std::isalnum(u)) {
            bNewWord = true;
            continue;
        }
        name += bNewWord ? static_cast<char>(std::toupper(u)) : c;
        bNewWord = false;
    }
    return name.empty() ? "Unnamed" : name;
}

// The name generator: the case's name from one member of the parameter.
template <auto Member>
struct CaseNamedBy {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const
    {
        return CaseName(info.param.*Member);
    }
};
