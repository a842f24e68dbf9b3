// The calls that reached the upgrade tool stand-in during a run: the
// records that Brenmoor.log beside the tool gained since the host last
// looked.
#pragma once

#include <string>
#include <vector>

#include "peers/BrenmoorRecord.h"

class ToolCallLog {
public:
    // What the log holds already belongs to earlier runs.
    explicit ToolCallLog(const std::string& toolDirectory);

    // The records added since the construction or the last call; none for
    // a log that is missing or does not read as whole records.
    std::vector<FieldRecord> NewCalls();

private:
    std::string m_path;
    size_t m_nSeen = 0;
};
