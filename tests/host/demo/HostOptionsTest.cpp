// The host's command line.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/demo/HostOptions.h"
#include "host/sim/ExecutableDirectory.h"
#include "peers/BrenmoorRecord.h"
#include "tests/support/TempFolder.h"

namespace {

std::string CurrentDirectory()
{
    char szDir[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, szDir);
    std::string dir = szDir;
    return dir.back() == '\\' ? dir : dir + "\\";
}

TEST(HostOptions, ReadsEachOptionAndMakesItsPathsFull)
{
    const std::string shipped = ExecutableDirectory() + "\\scenarios\\";
    const std::string here = CurrentDirectory();
    struct Case {
        std::vector<std::string> args;
        std::string scenario, picture, serviceLog;
        bool bHeadless;
        unsigned nEndAfter = 0;
        bool bHelp = false;
        unsigned nDpi = 0;
    } const cases[] = {
        {{}, "", "", "", false},
        {{"--scenario", "trading-hours"}, shipped + "trading-hours.ini", "", "", false},
        {{"--scenario", "Trading-Hours.INI"}, shipped + "Trading-Hours.INI", "", "", false},
        {{"--scenario", "C:\\elsewhere\\mine.ini"}, "C:\\elsewhere\\mine.ini", "", "", false},
        {{"--scenario", ".\\mine.ini"}, here + "mine.ini", "", "", false},
        // A Unix absolute path is the Z: drive's, which Wine maps to "/".
        {{"--scenario", "/work/my scenario.ini"}, "Z:\\work\\my scenario.ini", "", "", false},
        {{"--picture", "/tmp/p.png"}, "", "Z:\\tmp\\p.png", "", true},
        {{"--picture", "notice.png"}, "", here + "notice.png", "", true},
        {{"--picture", "C:\\p.png", "--service-log", "s.log", "--scenario", "too-old"},
         shipped + "too-old.ini", "C:\\p.png", here + "s.log", true},
        // A value joined with "=" is the same value; only the first "="
        // joins.
        {{"--scenario=too-old", "--picture=C:\\a=b.png", "--service-log=s.log"},
         shipped + "too-old.ini", "C:\\a=b.png", here + "s.log", true},
        // The end of an interactive run, and the ask for help.
        {{"--end-after", "1"}, "", "", "", false, 1},
        {{"--end-after=86400", "--scenario", "too-old"}, shipped + "too-old.ini", "", "", false,
         86400},
        {{"--help"}, "", "", "", false, 0, true},
        {{"-h", "--scenario", "too-old"}, shipped + "too-old.ini", "", "", false, 0, true},
        // The four screens of the system's settings: 100, 125, 150, 200 %.
        {{"--dpi", "96"}, "", "", "", false, 0, false, 96},
        {{"--dpi=120", "--picture", "C:\\p.png"}, "", "C:\\p.png", "", true, 0, false, 120},
        {{"--dpi", "144"}, "", "", "", false, 0, false, 144},
        {{"--dpi=192"}, "", "", "", false, 0, false, 192},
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
        EXPECT_EQ(options.nEndAfterSeconds, c.nEndAfter);
        EXPECT_EQ(options.bHelp, c.bHelp);
        EXPECT_EQ(options.nDpi, c.nDpi);
    }
}

// The usage is demo.sh's (its command, never the host's file), and it names
// every scenario shipped beside the executable.
TEST(HostOptions, TheUsageNamesTheCommandTheShippedScenariosAndTheExitStatuses)
{
    const std::string usage = HostUsage();
    EXPECT_EQ(usage.compare(0, 30, "usage: ./scripts/demo.sh [opti"), 0) << usage;
    EXPECT_EQ(usage.find("HostClient.exe"), std::string::npos) << usage;
    EXPECT_EQ(usage.find("{scenarios}"), std::string::npos) << usage;
    const char* const shipped[] = {"long-notes",   "malformed-answer", "refused",
                                   "server-error", "server-fails",     "too-old",
                                   "tool-fails",   "trading-hours",    "up-to-date",
                                   "upgrade-available"};
    for (const char* pszName : shipped)
        EXPECT_NE(usage.find(std::string(" ") + pszName), std::string::npos) << pszName;
    for (const char* pszStatus : {"Exit status: 0 ", "; 1 ", "; 2 ", "; 4 ", "129, 130, 143"})
        EXPECT_NE(usage.find(pszStatus), std::string::npos) << pszStatus;
}

TEST(HostOptions, RefusesWhatItDoesNotKnowAndOptionsWithoutValues)
{
    struct Case {
        std::vector<std::string> args;
        const char* pszError;
    } const cases[] = {
        {{"--picture"}, "--picture needs a value"},
        {{"--scenario", ""}, "--scenario needs a value"},
        {{"trading-hours"}, "unknown argument \"trading-hours\""},
        {{"--Picture", "x.png"}, "unknown argument \"--Picture\""},
        // The next option is no value: it used to be taken as one.
        {{"--scenario", "--picture", "x.png"},
         "--scenario needs a value (the next argument \"--picture\" is an option)"},
        {{"--picture", "a.png", "--picture", "b.png"}, "--picture is given twice"},
        {{"--picture=a.png", "--picture", "b.png"}, "--picture is given twice"},
        {{"--scenario="}, "--scenario needs a value"},
        {{"--bogus=1"}, "unknown argument \"--bogus\""},
        {{"--end-after"}, "--end-after needs a value"},
        {{"--end-after", "0"}, "--end-after 0: a whole number of seconds from 1 to 86400 is needed"},
        {{"--end-after", "-3"}, "--end-after -3: a whole number of seconds from 1 to 86400 is needed"},
        {{"--end-after", "2.5"},
         "--end-after 2.5: a whole number of seconds from 1 to 86400 is needed"},
        {{"--end-after", "86401"},
         "--end-after 86401: a whole number of seconds from 1 to 86400 is needed"},
        {{"--end-after", "5", "--picture", "x.png"},
         "--end-after is for an interactive run: a run with --picture ends by itself"},
        {{"--dpi"}, "--dpi needs a value"},
        {{"--dpi", "150"}, "--dpi 150: the screen's DPI is 96, 120, 144 or 192 (100, 125, 150 or 200 %)"},
        {{"--dpi=0144"}, "--dpi 0144: the screen's DPI is 96, 120, 144 or 192 (100, 125, 150 or 200 %)"},
        {{"--dpi", "144 "}, "--dpi 144 : the screen's DPI is 96, 120, 144 or 192 (100, 125, 150 or 200 %)"},
        {{"--dpi", "96", "--dpi", "96"}, "--dpi is given twice"},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(ParseHostOptions(c.args, options, error)) << c.pszError;
        EXPECT_EQ(error, c.pszError);
    }
}

// A --dpi that the screen is not at is refused: the run would show the
// notice at another DPI than asked for.
TEST(HostOptions, RefusesADpiTheScreenIsNotAt)
{
    struct Case {
        std::vector<std::string> args;
        unsigned nScreenDpi;
        const char* pszError;   // nullptr: the screen is as asked
    } const cases[] = {
        {{}, 96, nullptr},
        {{}, 144, nullptr},
        {{"--dpi", "144"}, 144, nullptr},
        {{"--dpi", "96"}, 96, nullptr},
        {{"--dpi", "144"}, 96,
         "--dpi 144: the screen is at 96 DPI (Wine reads LogPixels of HKCU\\Control "
         "Panel\\Desktop when its server starts: ./scripts/demo.sh --dpi 144 runs the host in a "
         "prefix made for it)"},
        {{"--dpi", "96"}, 192,
         "--dpi 96: the screen is at 192 DPI (Wine reads LogPixels of HKCU\\Control "
         "Panel\\Desktop when its server starts: ./scripts/demo.sh --dpi 96 runs the host in a "
         "prefix made for it)"},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::string error;
        ASSERT_TRUE(ParseHostOptions(c.args, options, error)) << error;
        EXPECT_EQ(CheckHostOptionDpi(options, c.nScreenDpi, error), c.pszError == nullptr)
            << c.nScreenDpi;
        if (c.pszError) {
            EXPECT_EQ(error, c.pszError);
        }
    }
}

// What the options name must be writable before the run sets anything up;
// an existing service log is not replaced.
TEST(HostOptions, RefusesPathsThatTheRunCouldNotWrite)
{
    TempFolder folder;
    ASSERT_TRUE(folder.Exists());
    const std::string file = folder.File("there.log");
    std::FILE* pFile = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(pFile);
    std::fputs("an earlier run's log", pFile);
    std::fclose(pFile);
    const std::string missing = folder.File("missing");
    struct Case {
        std::vector<std::string> args;
        const char* pszError;   // nullptr: the paths are good
        std::string error;
    } const cases[] = {
        {{"--picture", folder.File("notice.png"), "--service-log", folder.File("new.log")},
         nullptr, ""},
        // Neither file an option names is replaced: the user may have named
        // one made by something else.
        {{"--picture", file}, "",
         "--picture " + file +
             ": the file exists; the host does not replace it (remove it or name a new file)"},
        {{"--service-log", file}, "",
         "--service-log " + file +
             ": the file exists; the host does not replace it (remove it or name a new file)"},
        {{"--service-log", missing + "\\s.log"}, "",
         "--service-log " + missing + "\\s.log: its folder " + missing + " does not exist"},
        {{"--picture", missing + "\\p.png"}, "",
         "--picture " + missing + "\\p.png: its folder " + missing + " does not exist"},
        {{"--picture", file + "\\p.png"}, "",
         "--picture " + file + "\\p.png: " + file + " is a file, not a folder"},
        {{"--service-log", folder.Path()}, "",
         "--service-log " + folder.Path() + ": is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        HostOptions options;
        std::string error;
        ASSERT_TRUE(ParseHostOptions(c.args, options, error)) << error;
        EXPECT_EQ(CheckHostOptionPaths(options, error), c.pszError == nullptr) << error;
        if (c.pszError) {
            EXPECT_EQ(error, c.error);
        }
    }
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(file, &bytes));
    EXPECT_EQ(bytes, "an earlier run's log");
    EXPECT_FALSE(folder.Contains("new.log"));   // only looked at, not made
}

// The host used to fall back to "." in a folder too long for its path and
// load .\Ostvane.dll from wherever it was started. (Wine's CreateProcess
// does not start a program from such a folder at all, so this is checked
// on the rule; "wine /282-character/folder/HostClient.exe" gives the same
// message and exit status 1.)
TEST(HostOptions, AnExecutableFolderTooLongForItsFilesIsRefused)
{
    struct Case {
        size_t nLength;
        bool bRefused;
    } const cases[] = {{3, false}, {247, false}, {248, true}, {282, true}};
    for (const Case& c : cases) {
        std::string folder = "C:\\" + std::string(c.nLength - 3, 'd');
        std::string problem = ExecutableFolderProblem(folder);
        EXPECT_EQ(problem.empty(), !c.bRefused) << c.nLength;
        if (c.bRefused) {
            EXPECT_EQ(problem, "HostClient.exe lies in a folder of " + std::to_string(c.nLength) +
                                   " characters, more than the 247 that a folder can have for "
                                   "the files beside it (Ostvane.dll, the tool, the service) to "
                                   "be opened: " + folder + " (move the build to a shorter folder)");
        }
    }
    EXPECT_EQ(ExecutableDirectoryProblem(), "");   // the build's own folder
}

}  // namespace
