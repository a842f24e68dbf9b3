// What makes a failure readable, checked inside every test executable
// (tests/CMakeLists.txt links this file into each): every case of a
// parameterised suite is named, not numbered, and its parameter prints as
// something a person reads, not as the bytes of an object
// (tests/support/CaseNames.h); the file a failure names is the tree's own
// path, whatever folder the clone lies in (the build's -fmacro-prefix-map).
#include <gtest/gtest.h>

#include <string>

namespace {

bool IsNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

TEST(ReadableFailures, EveryParameterisedCaseHasANameAndAReadableParameter)
{
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(j);
            if (!test.value_param())
                continue;
            const std::string name = test.name();
            const std::string where = std::string(suite.name()) + "." + name;
            if (IsNumber(name.substr(name.rfind('/') + 1)))
                ADD_FAILURE() << where << ": a case known only by its number (give the suite a "
                              << "name generator: tests/support/CaseNames.h)";
            if (std::string(test.value_param()).find("-byte object <") != std::string::npos)
                ADD_FAILURE() << where << ": its parameter prints as " << test.value_param()
                              << " (give its type a PrintTo)";
        }
    }
}

TEST(ReadableFailures, AFailureNamesItsFileFromTheTreesTop)
{
    EXPECT_STREQ(__FILE__, "tests/support/ReadableFailures.cpp");
}

}   // namespace
