// An INI text parsed once, in one pass: "[section]" lines, "key=value"
// lines and "; comment" lines, blanks around names and values dropped.
// Names match without regard to ASCII case, as the profile calls match
// them; values are taken as written (no quotes are removed). A second key
// or section of a name is a problem (the first is kept, the second
// dropped).
#pragma once

#include <map>
#include <string>
#include <vector>

struct IniKey {
    std::string name;
    std::string value;
    int nLine = 0;
};

struct IniSection {
    std::string name;
    int nLine = 0;
    std::vector<IniKey> keys;   // in the text's order
};

struct IniProblem {
    int nLine = 0;
    std::string text;
};

class IniText {
public:
    IniText() = default;
    IniText(const std::string& text, std::vector<IniProblem>& problems);

    const std::vector<IniSection>& Sections() const { return m_sections; }
    const IniSection* Section(const std::string& name) const;
    const IniKey* Key(const std::string& section, const std::string& key) const;

private:
    void AddLine(const std::string& line, int nLine, std::vector<IniProblem>& problems);

    std::vector<IniSection> m_sections;
    std::map<std::string, size_t> m_sectionIndex;   // folded name: position
    std::map<std::string, size_t> m_keyIndex;       // folded "section]key"
    size_t m_nCurrent = static_cast<size_t>(-1);    // the section being read
    bool m_bSkipping = false;                       // inside a repeated section
};

// The name with ASCII letters in lower case.
std::string FoldedName(const std::string& name);
