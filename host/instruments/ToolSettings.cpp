/*
 * Swaps the tool's settings file for the lifetime of one object: the constructor keeps the old
 * bytes in memory, deletes the file and writes the scenario's lines, and the destructor puts the
 * old bytes back.
 */
#include "host/instruments/ToolSettings.h"

#include <windows.h>

#include <fstream>

#include "host/sim/ScenarioFile.h"
#include "peers/BrenmoorRecord.h"

namespace {

constexpr const char* kScenarioSection = "Tool";
constexpr const char* kToolSection = "xStartUpgrade";
constexpr const char* kToolSettingsFile = "Brenmoor.ini";

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// The section as the profile calls take it: lines ended by zero bytes, one
// more zero at the end.
std::string SectionBlock(const std::vector<std::string>& lines)
{
    // The lines "a=1" and "b=2" become a=1, zero, b=2, zero, zero.
    std::string block;
    for (const std::string& line : lines)
        block += line + '\0';
    return block + '\0';
}

}   // namespace

ToolSettings::ToolSettings(const ScenarioFile& scenario, const std::string& toolDirectory)
    : m_path(toolDirectory + "\\" + kToolSettingsFile), m_lines(scenario.Section(kScenarioSection))
{
    m_bHadFile = ReadFileBytes(m_path, &m_previous);
    // Deleting first keeps other sections of the old file out of the run; if that fails, nothing
    // is written and m_bApplied stays false.
    if (m_bHadFile && !DeleteFileA(m_path.c_str()))
        return;
    m_bApplied = m_lines.empty() ||
                 WritePrivateProfileSectionA(kToolSection, SectionBlock(m_lines).c_str(),
                                             m_path.c_str());
}

ToolSettings::~ToolSettings()
{
    // Without an earlier file, the delete alone restores the state.
    DeleteFileA(m_path.c_str());
    if (m_bHadFile)
        WriteFileBytes(m_path, m_previous);
}
