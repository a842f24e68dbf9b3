// The host's command line (host/demo/Usage.txt, which demo.sh --help prints
// too, says it for users):
//   HostClient.exe [--scenario <file or name>] [--picture <file.png>]
//                  [--service-log <file>] [--end-after <seconds>]
//                  [--dpi 96|120|144|192] [--help]
//     --scenario     a scenario file, or the name of one shipped beside the
//                    executable in scenarios\ ("trading-hours", with or
//                    without ".ini"): a name holds no "\", "/" or ":", and a
//                    file or folder of that name where relative paths are
//                    taken from goes first; without it, the embedded default
//     --picture      run headless: show the notice, write its picture to
//                    the file (a new one: an existing file is not
//                    replaced), press its buttons and end; without it the
//                    notice stays up until the user closes the main window
//     --service-log  where the upgrade service of the run writes its log,
//                    kept after the run (a new file, as for --picture);
//                    without it a temporary file
//     --end-after    an interactive run ends by itself after that many
//                    seconds, as if the user closed the main window
//     --dpi          the DPI the run's screen must be at (demo.sh runs the
//                    host in a Wine prefix made for it); without it, the
//                    screen's as it is
// A value follows its option or is joined to it with "=". A path may be a
// Windows one or a Unix absolute one ("/x/y", the Z: drive); a relative
// one is taken from the caller's folder. Messages name each value as it
// was given.
//
// A script that starts the host for a user (demo.sh) says two things
// through the environment, so that the command line stays the user's own:
//   OSTVANE_RELATIVE_TO       the folder that relative paths are taken
//                             from (where the user ran the script); by
//                             default the current directory
//   OSTVANE_HEADLESS_PICTURE  a run without --picture is headless too and
//                             draws the notice into this file (the script
//                             has no display to show it on)
#pragma once

#include <string>
#include <vector>

// What the caller of the host says beside the command line.
struct HostCaller {
    std::string relativeTo;        // empty: the current directory
    std::string headlessPicture;   // empty: without --picture, interactive

    static HostCaller FromEnvironment();
};

struct HostOptions {
    std::string scenarioGiven;       // --scenario as given, for messages
    std::string scenarioPath;        // empty: the embedded default
    bool bScenarioByName = false;    // a shipped one's name, not a path
    std::string relativeTo;          // where relative paths were taken from
    std::string pictureGiven;        // --picture as given; empty: none given
    std::string picturePath;         // empty: interactive
    std::string serviceLogGiven;     // --service-log as given
    std::string serviceLogPath;      // empty: a temporary log
    unsigned nEndAfterSeconds = 0;   // 0: the user ends an interactive run
    unsigned nDpi = 0;               // 0: whatever DPI the screen is at
    bool bHelp = false;              // the usage asked for: nothing runs

    bool IsHeadless() const { return !picturePath.empty(); }
};

// The arguments after the program's name; false with the reason in error,
// which names what was given and says what to give instead.
bool ParseHostOptions(const std::vector<std::string>& args, const HostCaller& caller,
                      HostOptions& options, std::string& error);

// Whether the screen is at the DPI that --dpi asks for, given the one it is
// at; false with the reason.
bool CheckHostOptionDpi(const HostOptions& options, unsigned nScreenDpi, std::string& error);

// Whether the run can write where the options say, before it sets anything
// up: the folders of the picture and of the service's log exist and take a
// new file of that name, and neither the picture nor the service's log is a
// file yet. False with the reason.
bool CheckHostOptionPaths(const HostOptions& options, std::string& error);

// The path made full, a relative one taken from the folder (itself a
// Windows path or a Unix absolute one; empty: the current directory).
std::string FullPathFrom(const std::string& folder, const std::string& path);

// The scenario file for a --scenario argument: a path made full from the
// folder, or, for a name that is no file or folder there, the shipped
// scenario's file beside the executable.
struct ScenarioChoice {
    std::string path;
    bool bByName = false;
};
ScenarioChoice ScenarioPathFor(const std::string& argument, const std::string& folder);

// The names of the scenarios shipped beside the executable, sorted.
std::vector<std::string> ShippedScenarioNames();
// Why a --scenario name names no shipped scenario: the shipped names and
// the folder where no file of that name was found either.
std::string UnknownScenarioProblem(const std::string& name, const std::string& folder);

// The usage, with the names of the scenarios shipped beside the executable.
std::string HostUsage();
// host/demo/Usage.txt as it is, built into the host.
const char* HostUsageText();
