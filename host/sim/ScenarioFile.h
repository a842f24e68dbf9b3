// A scenario file: an INI file that the host simulator reads with the
// private-profile calls, so that the demonstration and the tests share it.
// Without a file the host uses its embedded default scenario, written out
// to a temporary file that lives as long as this object.
#pragma once

#include <string>
#include <vector>

class ScenarioFile {
public:
    // A file of the caller's, a relative path taken from the current
    // directory; no path: the embedded default.
    explicit ScenarioFile(const std::string& path = std::string());
    ~ScenarioFile();
    ScenarioFile(const ScenarioFile&) = delete;
    ScenarioFile& operator=(const ScenarioFile&) = delete;

    const std::string& Path() const { return m_path; }
    bool Exists() const;

    bool Has(const char* pszSection, const char* pszKey) const;
    std::string Text(const char* pszSection, const char* pszKey,
                     const std::string& fallback = std::string()) const;
    long Number(const char* pszSection, const char* pszKey, long nFallback) const;
    // A text of several lines: the key itself for a single line, otherwise
    // "Key.1", "Key.2" and on up to the first missing one, joined by line
    // feeds.
    std::string Lines(const char* pszSection, const char* pszKey) const;
    // The texts of "Key.1", "Key.2" and on up to the first missing one.
    std::vector<std::string> Numbered(const char* pszSection, const char* pszKey) const;
    // The section's lines "key=value" in the file's order, comments left
    // out; none for a section that the file lacks.
    std::vector<std::string> Section(const char* pszSection) const;

private:
    std::string m_path;
    bool m_bTemporary = false;
};

// The default scenario as the INI text that is built into the host.
const char* DefaultScenarioText();
