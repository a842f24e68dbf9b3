/*
 * Loads one scenario during construction, from a file or from the built-in text, and afterwards
 * answers lookups on the parsed INI. Both sources go through the same decoding and parsing. What
 * makes a text unusable is collected as messages instead of ending the construction, so a caller
 * should look at the problems before relying on values: after a failed read or decoding the INI is
 * still the default-constructed one, and lookups run on that.
 */
#include "host/sim/ScenarioFile.h"

#include <windows.h>

#include <cstdio>
#include "base/FileBytes.h"
#include "contract/DecimalText.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/SystemErrorText.h"

namespace {

constexpr const char* kDefaultName = "the embedded default (upgrade-available)";

std::string LineOf(int nLine)
{
    return ", line " + std::to_string(nLine);
}

}   // namespace

ScenarioFile::ScenarioFile(const std::string& path, const std::string& name)
    : m_path(path.empty() ? std::string() : FullPath(path)),
      m_name(!name.empty()  ? name
             : path.empty() ? std::string(kDefaultName)
                            : path)
{
    if (path.empty()) {
        m_bRead = true;
        Parse(DefaultScenarioText());
    } else {
        Read();
    }
}

// The problem brings its own separator, because it may go on with a path in parentheses, ", line
// N" or ": ".
void ScenarioFile::Refuse(const std::string& problem)
{
    m_problems.push_back("scenario: " + m_name + problem);
}

void ScenarioFile::Read()
{
    // The full path is added just when it differs from the name that the message already shows.
    std::string given = m_name == m_path ? std::string() : " (" + m_path + ")";
    DWORD dwAttributes = GetFileAttributesA(m_path.c_str());
    if (dwAttributes == INVALID_FILE_ATTRIBUTES) {
        Refuse(given + " does not exist");
        return;
    }
    if (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        Refuse(given + " is a folder, not a file");
        return;
    }
    std::string bytes;
    if (!ReadFileBytes(m_path, &bytes)) {
        Refuse(given + " cannot be read: " + SystemErrorText(GetLastError()));
        return;
    }
    // Set before the test for emptiness: an empty file exists, yet has a problem.
    m_bRead = true;
    if (bytes.empty()) {
        Refuse(" is empty: there is nothing to run");
        return;
    }
    Parse(bytes);
}

void ScenarioFile::Parse(const std::string& bytes)
{
    std::string text;
    std::string problem;
    if (!ScenarioTextAsGbk(bytes, text, m_encoding, problem)) {
        bool bLine = problem.compare(0, 5, "line ") == 0;
        Refuse((bLine ? ", " : ": ") + problem);
        return;
    }
    std::vector<IniProblem> problems;
    m_ini = IniText(text, problems);
    // Bad lines do not stop the parse; each gets its message, and the sections that were read stay
    // available.
    for (const IniProblem& p : problems)
        Refuse(LineOf(p.nLine) + ": " + p.text);
    bool bAnyKey = false;
    for (const IniSection& section : m_ini.Sections())
        bAnyKey = bAnyKey || !section.keys.empty();
    // A text of bare section headers is refused too, possibly in addition to messages about its
    // lines.
    if (!bAnyKey)
        Refuse(" holds no [section] with a key=value: there is nothing to run");
}

std::string ScenarioFile::Where(const IniSection& section, const IniKey& key) const
{
    return "scenario: " + m_name + LineOf(key.nLine) + ", [" + section.name + "] " + key.name;
}

std::string ScenarioFile::Where(const IniSection& section) const
{
    return "scenario: " + m_name + LineOf(section.nLine) + ", [" + section.name + "]";
}

bool ScenarioFile::Has(const char* pszSection, const char* pszKey) const
{
    return m_ini.Key(pszSection, pszKey) != nullptr;
}

// The fallback stands in for a missing key; a key with an empty value gives the empty text.
std::string ScenarioFile::Text(const char* pszSection, const char* pszKey,
                               const std::string& fallback) const
{
    const IniKey* pKey = m_ini.Key(pszSection, pszKey);
    return pKey ? pKey->value : fallback;
}

long ScenarioFile::Number(const char* pszSection, const char* pszKey, long nFallback) const
{
    return Has(pszSection, pszKey) ? ParseDecimal(Text(pszSection, pszKey).c_str()) : nFallback;
}

std::string ScenarioFile::Lines(const char* pszSection, const char* pszKey) const
{
    // The plain key wins, and numbered ones beside it are then not looked at.
    if (Has(pszSection, pszKey))
        return Text(pszSection, pszKey);
    std::vector<std::string> lines = Numbered(pszSection, pszKey);
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

std::vector<std::string> ScenarioFile::Numbered(const char* pszSection, const char* pszKey) const
{
    std::vector<std::string> texts;
    // Counting stops at a gap: with Key.1, Key.2 and Key.4 the result has two texts.
    for (int i = 1;; ++i) {
        const IniKey* pKey = m_ini.Key(pszSection, std::string(pszKey) + "." + std::to_string(i));
        if (!pKey)
            return texts;
        texts.push_back(pKey->value);
    }
}

std::vector<std::string> ScenarioFile::Section(const char* pszSection) const
{
    std::vector<std::string> lines;
    if (const IniSection* pSection = m_ini.Section(pszSection)) {
        for (const IniKey& key : pSection->keys)
            lines.push_back(key.name + "=" + key.value);
    }
    return lines;
}
