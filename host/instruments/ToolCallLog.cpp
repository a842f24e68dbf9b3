/*
 * Reads a log in steps: what it holds at construction counts as seen, and each NewCalls parses
 * only the bytes added since.
 */
#include "host/instruments/ToolCallLog.h"

ToolCallLog::ToolCallLog(const std::string& toolDirectory)
    : m_path(toolDirectory + "\\Brenmoor.log")
{
    std::string bytes;
    if (ReadFileBytes(m_path, &bytes))
        m_nSeen = bytes.size();
}

std::vector<FieldRecord> ToolCallLog::NewCalls()
{
    std::string bytes;
    std::vector<FieldRecord> calls;
    // An unreadable or shortened log yields no calls.
    if (!ReadFileBytes(m_path, &bytes) || bytes.size() < m_nSeen)
        return calls;
    if (!ParseFieldRecords(bytes.substr(m_nSeen), &calls))
        calls.clear();
    m_nSeen = bytes.size();
    return calls;
}
