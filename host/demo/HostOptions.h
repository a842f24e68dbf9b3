// The host's command line (host/demo/Usage.txt, which demo.sh --help
// prints too, says it for users):
//   HostClient.exe [--scenario <file or name>] [--picture <file.png>]
//                  [--service-log <file>] [--end-after <seconds>]
//                  [--dpi 96|120|144|192] [--help]
//     --scenario     a scenario file, or the name of one shipped beside the
//                    executable in scenarios\ ("trading-hours", with or
//                    without ".ini"): a name holds no "\", "/" or ":";
//                    without it, the embedded default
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
// Windows one or a Unix absolute one ("/x/y", the Z: drive), relative ones
// from the current directory.
#pragma once

#include <string>
#include <vector>

struct HostOptions {
    std::string scenarioGiven;    // --scenario as given, for messages
    std::string scenarioPath;     // empty: the embedded default
    std::string picturePath;      // empty: interactive
    std::string serviceLogPath;   // empty: a temporary log
    unsigned nEndAfterSeconds = 0; // 0: the user ends an interactive run
    unsigned nDpi = 0;             // 0: whatever DPI the screen is at
    bool bHelp = false;            // the usage asked for: nothing runs

    bool IsHeadless() const { return !picturePath.empty(); }
};

// The arguments after the program's name; false with the reason in error.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options,
                      std::string& error);

// Whether the screen is at the DPI that --dpi asks for, given the one it is
// at; false with the reason.
bool CheckHostOptionDpi(const HostOptions& options, unsigned nScreenDpi, std::string& error);

// Whether the run can write where the options say, before it sets anything
// up: the folders of the picture and of the service's log exist and take a
// new file, and neither the picture nor the service's log is a file yet.
// False with the reason.
bool CheckHostOptionPaths(const HostOptions& options, std::string& error);

// The scenario file for a --scenario argument: a shipped scenario's name
// stands for its file beside the executable; a path is made full.
std::string ScenarioPathFor(const std::string& argument);

// The usage, with the names of the scenarios shipped beside the executable.
std::string HostUsage();
// host/demo/Usage.txt as it is, built into the host.
const char* HostUsageText();
