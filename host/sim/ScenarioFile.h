// A scenario file: an INI text that the demonstration and the tests share,
// read whole once and parsed in one pass (see IniText.h), in GBK or
// converted to it (see ScenarioEncoding.h). Without a file the host uses
// its embedded default scenario, read from memory.
#pragma once

#include <string>
#include <vector>

#include "host/sim/IniText.h"
#include "host/sim/ScenarioEncoding.h"

class ScenarioFile {
public:
    // A file of the caller's, a relative path taken from the current
    // directory; no path: the embedded default. The name is how messages
    // call the file (the path as the user gave it); without one, the path.
    explicit ScenarioFile(const std::string& path = std::string(),
                          const std::string& name = std::string());

    const std::string& Path() const { return m_path; }
    const std::string& Name() const { return m_name; }
    // The file was there and read (the embedded default always is).
    bool Exists() const { return m_bRead; }
    ScenarioEncoding Encoding() const { return m_encoding; }
    // Why the file cannot serve as a scenario (missing, unreadable, not a
    // text, no settings, lines that are no INI lines), each a whole
    // message that names the file and the line; none for a good file.
    const std::vector<std::string>& Problems() const { return m_problems; }
    const IniText& Ini() const { return m_ini; }
    // "scenario: NAME, line N, [Section] Key", for messages about a value.
    std::string Where(const IniSection& section, const IniKey& key) const;
    std::string Where(const IniSection& section) const;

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
    void Read();
    void Parse(const std::string& bytes);
    void Refuse(const std::string& problem);

    std::string m_path;
    std::string m_name;
    bool m_bRead = false;
    ScenarioEncoding m_encoding = ScenarioEncoding::kGbk;
    std::vector<std::string> m_problems;
    IniText m_ini;
};

// The default scenario as the INI text that is built into the host.
const char* DefaultScenarioText();
