// The upgrade tool's answers for one run of the host: the scenario's [Tool]
// section (Result, Reason) becomes the [xStartUpgrade] section of
// Brenmoor.ini beside the tool; the file that was there before comes back
// when the run ends. A scenario without the section runs the tool on its
// defaults (success, no reason).
#pragma once

#include <string>
#include <vector>

class ScenarioFile;

class ToolSettings {
public:
    ToolSettings(const ScenarioFile& scenario, const std::string& toolDirectory);
    ~ToolSettings();
    ToolSettings(const ToolSettings&) = delete;
    ToolSettings& operator=(const ToolSettings&) = delete;

    // The lines written, "key=value".
    const std::vector<std::string>& Lines() const { return m_lines; }
    // False when the file could not be written as the scenario says.
    bool IsApplied() const { return m_bApplied; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::vector<std::string> m_lines;
    bool m_bApplied = false;
    bool m_bHadFile = false;
    std::string m_previous;
};
