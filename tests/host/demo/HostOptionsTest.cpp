// The host's command line.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/demo/HostOptions.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/SystemErrorText.h"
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
        HostCaller caller = {};
    } const cases[] = {
        // A table of rows: the formatter would put each value of a row on a line of its own.
        // clang-format off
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
        // A caller's folder for relative paths (demo.sh: where the user ran
        // it), in either form; absolute paths and shipped names stay.
        {{"--scenario", "./mine.ini", "--picture", "p.png", "--service-log", "..\\s.log"},
         "Z:\\home\\user\\mine.ini", "Z:\\home\\user\\p.png", "Z:\\home\\s.log", true, 0, false, 0,
         {"/home/user", ""}},
        {{"--scenario", "sub\\mine.ini", "--picture", "/tmp/p.png"}, "C:\\work\\sub\\mine.ini",
         "Z:\\tmp\\p.png", "", true, 0, false, 0, {"C:\\work", ""}},
        {{"--scenario", "too-old"}, shipped + "too-old.ini", "", "", false, 0, false, 0,
         {"/home/user", ""}},
        // A caller without a display: headless into its picture, unless
        // --picture names one.
        {{}, "", "Z:\\run\\notice.png", "", true, 0, false, 0, {"", "/run/notice.png"}},
        {{"--picture", "mine.png"}, "", here + "mine.png", "", true, 0, false, 0,
         {"", "/run/notice.png"}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0] + " " + c.caller.relativeTo);
        HostOptions options;
        std::string error;
        ASSERT_TRUE(ParseHostOptions(c.args, c.caller, options, error)) << error;
        EXPECT_EQ(options.scenarioPath, c.scenario);
        EXPECT_EQ(options.bScenarioByName, c.scenario.compare(0, shipped.size(), shipped) == 0);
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
    const char* const shipped[] = {"long-notes",       "malformed-answer", "refused",
                                   "server-error",     "server-fails",     "too-old",
                                   "tool-fails",       "trading-hours",    "up-to-date",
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
        // Each message names what was given and says what to give.
        {{"--picture"},
         "--picture needs a value: --picture <file.png>, for instance --picture notice.png"},
        {{"--scenario", ""},
         "--scenario needs a value: --scenario <name or file>, for instance --scenario "
         "trading-hours"},
        {{"trading-hours"},
         "unknown argument \"trading-hours\": the options are --scenario, --picture, "
         "--service-log, --end-after, --dpi and --help (a scenario is given as --scenario "
         "trading-hours)"},
        {{"--Picture", "x.png"},
         "unknown argument \"--Picture\": the options are --scenario, --picture, --service-log, "
         "--end-after, --dpi and --help"},
        // The next option is no value: it used to be taken as one.
        {{"--scenario", "--picture", "x.png"},
         "--scenario needs a value (the next argument \"--picture\" is an option): --scenario "
         "<name or file>, for instance --scenario trading-hours"},
        {{"--picture", "a.png", "--picture", "b.png"},
         "--picture is given twice (a.png and b.png): give it once"},
        {{"--picture=a.png", "--picture", "b.png"},
         "--picture is given twice (a.png and b.png): give it once"},
        {{"--scenario="},
         "--scenario needs a value: --scenario <name or file>, for instance --scenario "
         "trading-hours"},
        {{"--service-log"},
         "--service-log needs a value: --service-log <file>, for instance --service-log "
         "service.log"},
        {{"--bogus=1"},
         "unknown argument \"--bogus\": the options are --scenario, --picture, --service-log, "
         "--end-after, --dpi and --help"},
        {{"--end-after"},
         "--end-after needs a value: --end-after <seconds>, for instance --end-after 60"},
        {{"--end-after", "0"},
         "--end-after 0: a whole number of seconds from 1 to 86400 is needed"},
        {{"--end-after", "-3"},
         "--end-after -3: a whole number of seconds from 1 to 86400 is needed"},
        {{"--end-after", "2.5"},
         "--end-after 2.5: a whole number of seconds from 1 to 86400 is needed"},
        {{"--end-after", "86401"},
         "--end-after 86401: a whole number of seconds from 1 to 86400 is needed"},
        {{"--end-after", "5", "--picture", "x.png"},
         "--end-after is for an interactive run: a run with --picture ends by itself"},
        {{"--dpi"}, "--dpi needs a value: --dpi 96|120|144|192, for instance --dpi 144"},
        {{"--dpi", "150"},
         "--dpi 150: the screen's DPI is 96, 120, 144 or 192 (100, 125, 150 or 200 %)"},
        {{"--dpi=0144"},
         "--dpi 0144: the screen's DPI is 96, 120, 144 or 192 (100, 125, 150 or 200 %)"},
        {{"--dpi", "144 "},
         "--dpi 144 : the screen's DPI is 96, 120, 144 or 192 (100, 125, 150 or 200 %)"},
        {{"--dpi", "96", "--dpi", "96"}, "--dpi is given twice (96 and 96): give it once"},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(ParseHostOptions(c.args, HostCaller(), options, error)) << c.pszError;
        EXPECT_EQ(error, c.pszError);
    }
    // Headless because the caller has no display, not because of an option
    // the user gave: the message names none the user did not give.
    HostOptions options;
    std::string error;
    EXPECT_FALSE(ParseHostOptions({"--end-after", "5"}, {"", "/run/notice.png"}, options, error));
    EXPECT_EQ(error,
              "--end-after is for an interactive run, on a display: without one the run is "
              "headless and ends by itself (run it with DISPLAY set, or leave --end-after out)");
}

// What a caller says through the environment arrives whole, in Chinese
// with spaces too (GBK bytes: more than the value's characters).
TEST(HostOptions, TheCallersFolderAndPictureComeWholeFromTheEnvironment)
{
    const std::string folder = "/tmp/验收 一/ostvane 客户端";
    const std::string picture = "Z:\\runs\\演示 图片.png";
    ASSERT_TRUE(SetEnvironmentVariableA("OSTVANE_RELATIVE_TO", folder.c_str()));
    ASSERT_TRUE(SetEnvironmentVariableA("OSTVANE_HEADLESS_PICTURE", picture.c_str()));
    HostCaller caller = HostCaller::FromEnvironment();
    EXPECT_EQ(caller.relativeTo, folder);
    EXPECT_EQ(caller.headlessPicture, picture);
    SetEnvironmentVariableA("OSTVANE_RELATIVE_TO", nullptr);
    SetEnvironmentVariableA("OSTVANE_HEADLESS_PICTURE", nullptr);
    caller = HostCaller::FromEnvironment();
    EXPECT_EQ(caller.relativeTo, "");
    EXPECT_EQ(caller.headlessPicture, "");
}

// A name that is no shipped scenario is answered with the shipped ones.
TEST(HostOptions, AnUnknownScenarioNameIsAnsweredWithTheShippedNames)
{
    ScenarioChoice choice = ScenarioPathFor("nosuch", "");
    EXPECT_TRUE(choice.bByName);
    EXPECT_EQ(choice.path, ExecutableDirectory() + "\\scenarios\\nosuch.ini");
    EXPECT_EQ(UnknownScenarioProblem("nosuch", "/home/user"),
              "scenario: nosuch is neither a shipped scenario (long-notes, malformed-answer, "
              "refused, server-error, server-fails, too-old, tool-fails, trading-hours, "
              "up-to-date, upgrade-available) nor a file in Z:\\home\\user");
    // A file or folder of that name where relative paths are taken from
    // goes first, as a shell user expects of what is there.
    TempFolder folder;
    ASSERT_TRUE(folder.Exists());
    std::FILE* pFile = std::fopen(folder.File("too-old").c_str(), "wb");
    ASSERT_TRUE(pFile);
    std::fclose(pFile);
    choice = ScenarioPathFor("too-old", folder.Path());
    EXPECT_FALSE(choice.bByName);
    EXPECT_EQ(choice.path, folder.File("too-old"));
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
        {{"--dpi", "144"},
         96,
         "--dpi 144: the screen is at 96 DPI (Wine reads LogPixels of HKCU\\Control "
         "Panel\\Desktop when its server starts: ./scripts/demo.sh --dpi 144 runs the host in a "
         "prefix made for it)"},
        {{"--dpi", "96"},
         192,
         "--dpi 96: the screen is at 192 DPI (Wine reads LogPixels of HKCU\\Control "
         "Panel\\Desktop when its server starts: ./scripts/demo.sh --dpi 96 runs the host in a "
         "prefix made for it)"},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::string error;
        ASSERT_TRUE(ParseHostOptions(c.args, HostCaller(), options, error)) << error;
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
         nullptr,
         ""},
        // Neither file an option names is replaced: the user may have named
        // one made by something else.
        {{"--picture", file},
         "",
         "--picture " + file +
             ": the file exists; the host does not replace it (remove it or name a new file)"},
        {{"--service-log", file},
         "",
         "--service-log " + file +
             ": the file exists; the host does not replace it (remove it or name a new file)"},
        {{"--service-log", missing + "\\s.log"},
         "",
         "--service-log " + missing + "\\s.log: its folder " + missing + " does not exist"},
        {{"--picture", missing + "\\p.png"},
         "",
         "--picture " + missing + "\\p.png: its folder " + missing + " does not exist"},
        {{"--picture", file + "\\p.png"},
         "",
         "--picture " + file + "\\p.png: " + file + " is a file, not a folder"},
        {{"--service-log", folder.Path()},
         "",
         "--service-log " + folder.Path() + ": is a folder, not a file"},
        // A folder that takes no file: the system's reason, before the run
        // rather than a run that writes nothing.
        {{"--service-log", "/proc/x.log"},
         "",
         "--service-log /proc/x.log: cannot be written in its folder Z:\\proc: " +
             SystemErrorText(ERROR_FILE_NOT_FOUND)},
        {{"--picture", "/proc/x.png"},
         "",
         "--picture /proc/x.png: cannot be written in its folder Z:\\proc: " +
             SystemErrorText(ERROR_FILE_NOT_FOUND)},
        // Named as the user gave it, from the caller's folder.
        {{"--picture", "missing/p.png"},
         "",
         "--picture missing/p.png: its folder " + missing + " does not exist"},
    };
    HostCaller caller;
    caller.relativeTo = folder.Path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        HostOptions options;
        std::string error;
        ASSERT_TRUE(ParseHostOptions(c.args, caller, options, error)) << error;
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
                                   "be opened: " +
                                   folder + " (move the build to a shorter folder)");
        }
    }
    EXPECT_EQ(ExecutableDirectoryProblem(), "");   // the build's own folder
}

}   // namespace
