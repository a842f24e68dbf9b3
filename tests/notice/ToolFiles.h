// The upgrade tool stand-in's files in one folder: the calls it has logged
// there, the answer it is told to give for one test, and both set aside for
// the length of a test.
#pragma once

#include <string>
#include <vector>

#include "peers/BrenmoorRecord.h"
#include "tests/support/TempFolder.h"

// Every call in the folder's Brenmoor.log, oldest first; none without a log.
std::vector<FieldRecord> LoggedToolCalls(const std::string& folder);

// Brenmoor.ini in the folder says Result and, unless null, Reason while the
// object lives (a reason left unterminated fills the tool's whole buffer);
// the folder's own file, or none, comes back afterwards.
class ToolAnswer {
public:
    ToolAnswer(const std::string& folder, const char* pszResult, const char* pszReason,
               bool bUnterminated = false);
    ~ToolAnswer();
    ToolAnswer(const ToolAnswer&) = delete;
    ToolAnswer& operator=(const ToolAnswer&) = delete;

    bool IsWritten() const { return m_bWritten; }

private:
    std::string m_path;
    TempFolder m_saved;
    bool m_bHadFile;
    bool m_bWritten = false;
};

// The folder's Brenmoor.ini and Brenmoor.log set aside while the object
// lives: a test starts with neither, whatever an earlier run left, and what
// the tool writes meanwhile goes with the object; the folder's own files,
// or none, come back afterwards. An empty folder name sets nothing aside.
class ToolFilesAside {
public:
    explicit ToolFilesAside(const std::string& folder);
    ~ToolFilesAside();
    ToolFilesAside(const ToolFilesAside&) = delete;
    ToolFilesAside& operator=(const ToolFilesAside&) = delete;

private:
    std::string m_folder;
    TempFolder m_saved;
    std::vector<std::string> m_had;   // the names that were there
};
