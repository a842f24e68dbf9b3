// One headless run of the real host client as a child process: a copy of
// HostClient.exe with the module, the class library, the tool, the service
// and the shipped scenarios in host\ of a folder of the test's own, so that
// the tool's settings and log beside it are the run's; its current
// directory is that folder, which holds .\Config\Common as a client's
// folder does, and what it prints is kept.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

// The output is UTF-8, as the host prints.
using HostClientOutcome = ProgramOutcome;

class HostClientRun {
public:
    HostClientRun();

    // The folder's own files: the picture, the service's log, the state file.
    const TempFolder& Folder() const { return m_folder; }
    // Where the host's copy and the tool beside it lie; empty when the copy
    // could not be made.
    const std::string& HostFolder() const { return m_hostFolder; }
    std::string PicturePath() const { return m_folder.File("notice.png"); }
    std::string ServiceLogPath() const { return m_folder.File("service.log"); }
    std::string VersionStateFile() const;

    // Runs the host headless on the scenario (a shipped name; empty: the
    // embedded default), with the picture and the service's log in the
    // folder.
    HostClientOutcome Run(const std::string& scenario) const;
    // Runs the host with exactly these arguments (a command line's text
    // after the program's name).
    HostClientOutcome RunWith(const std::string& arguments) const;

private:
    TempFolder m_folder;
    std::string m_hostFolder;
};
