// The upgrade tool stand-in's files in one folder: the calls it has logged
// there, and the answer it is told to give for one test.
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
