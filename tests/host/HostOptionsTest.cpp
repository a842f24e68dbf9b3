// The host's command line.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "host/demo/HostOptions.h"
#include "host/sim/ExecutableDirectory.h"

namespace {

// Feeds argument lists to ParseHostOptions and compares the paths, the headless state or the error
// text that come out. Bare scenario names are expected in the scenarios folder beside the
// executable, other relative paths under the current directory, so the expected values are built
// from both.
std::string CurrentDirectory()
{
    char szDir[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, szDir);
    std::string dir = szDir;
    // Windows reports a drive root with its backslash, as C:\, and other directories without one,
    // so it is added only where missing.
    return dir.back() == '\\' ? dir : dir + "\\";
}

TEST(HostOptions, ReadsEachOptionAndMakesItsPathsFull)
{
    const std::string shipped = ExecutableDirectory() + "\\scenarios\\";
    const std::string here = CurrentDirectory();
    // A bare scenario name gains .ini unless it has that ending already, in capitals too:
    // Trading-Hours.INI stays as typed.
    struct Case {
        std::vector<std::string> args;
        std::string scenario, picture, serviceLog;
        bool bHeadless;
    } const cases[] = {
        {{}, "", "", "", false},
        {{"--scenario", "trading-hours"}, shipped + "trading-hours.ini", "", "", false},
        {{"--scenario", "Trading-Hours.INI"}, shipped + "Trading-Hours.INI", "", "", false},
        {{"--scenario", "C:\\elsewhere\\mine.ini"}, "C:\\elsewhere\\mine.ini", "", "", false},
        {{"--scenario", ".\\mine.ini"}, here + "mine.ini", "", "", false},
        {{"--picture", "notice.png"}, "", here + "notice.png", "", true},
        {{"--picture", "C:\\p.png", "--service-log", "s.log", "--scenario", "too-old"},
         shipped + "too-old.ini", "C:\\p.png", here + "s.log", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0]);
        HostOptions options;
        std::string error;
        ASSERT_TRUE(ParseHostOptions(c.args, options, error)) << error;
        EXPECT_EQ(options.scenarioPath, c.scenario);
        EXPECT_EQ(options.picturePath, c.picture);
        EXPECT_EQ(options.serviceLogPath, c.serviceLog);
        EXPECT_EQ(options.IsHeadless(), c.bHeadless);
    }
}

TEST(HostOptions, RefusesWhatItDoesNotKnowAndOptionsWithoutValues)
{
    // Option names must match in letter case, and an empty value is refused like a missing one.
    struct Case {
        std::vector<std::string> args;
        const char* pszError;
    } const cases[] = {
        {{"--picture"}, "--picture needs a value"},
        {{"--scenario", ""}, "--scenario needs a value"},
        {{"trading-hours"}, "unknown argument \"trading-hours\""},
        {{"--Picture", "x.png"}, "unknown argument \"--Picture\""},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(ParseHostOptions(c.args, options, error)) << c.pszError;
        EXPECT_EQ(error, c.pszError);
    }
}

}  // namespace
