// A program run as a child process to its end, in a folder of the test's
// choosing, with what it prints (output and errors) kept.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ProgramOutcome {
    bool bRan = false;   // started and ended within the time
    DWORD dwExitCode = 0;
    DWORD dwProcessId = 0;
    std::string output;   // the bytes as the program printed them
};

// Runs the command line with the folder as its current directory, its
// output and errors going to the file at outputPath; a program still
// running after dwWaitMs is ended.
ProgramOutcome RunProgram(const std::string& commandLine, const std::string& folder,
                          const std::string& outputPath, DWORD dwWaitMs);

// The lines of a text, without their ends.
std::vector<std::string> LinesOf(const std::string& text);
