#include "host/sim/IniText.h"

namespace {

// Has to equal the initial value of m_nCurrent, which means that no section has been opened yet.
constexpr size_t kNone = static_cast<size_t>(-1);

std::string Trimmed(const std::string& text, size_t nFrom, size_t nTo)
{
    while (nFrom < nTo && (text[nFrom] == ' ' || text[nFrom] == '\t'))
        ++nFrom;
    // The carriage return is dropped only at the end, which takes care of lines ending in CR LF.
    while (nTo > nFrom && (text[nTo - 1] == ' ' || text[nTo - 1] == '\t' || text[nTo - 1] == '\r'))
        --nTo;
    return text.substr(nFrom, nTo - nFrom);
}

std::string KeyIndexName(size_t nSection, const std::string& key)
{
    // The section's position comes first, so "Path" in the third section becomes "2]path". Only
    // digits stand before the first "]", so a "]" within a key cannot make two names collide.
    return std::to_string(nSection) + "]" + FoldedName(key);
}

}   // namespace

std::string FoldedName(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

IniText::IniText(const std::string& text, std::vector<IniProblem>& problems)
{
    size_t nFrom = 0;
    for (int nLine = 1; nFrom < text.size(); ++nLine) {
        size_t nEnd = text.find('\n', nFrom);
        if (nEnd == std::string::npos)
            nEnd = text.size();
        AddLine(Trimmed(text, nFrom, nEnd), nLine, problems);
        // Without a final newline nEnd is the text's size, so this goes one past it and ends the
        // loop.
        nFrom = nEnd + 1;
    }
}

void IniText::AddLine(const std::string& line, int nLine, std::vector<IniProblem>& problems)
{
    if (line.empty() || line[0] == ';')
        return;
    if (line[0] == '[') {
        if (line.back() != ']') {
            problems.push_back({nLine, "a section line without its closing \"]\""});
            return;
        }
        std::string name = Trimmed(line, 1, line.size() - 1);
        auto found = m_sectionIndex.find(FoldedName(name));
        if (found != m_sectionIndex.end()) {
            problems.push_back({nLine, "[" + name + "] again (first on line " +
                                           std::to_string(m_sections[found->second].nLine) +
                                           "): a section may be given once"});
            m_bSkipping = true;
            return;
        }
        m_bSkipping = false;
        m_nCurrent = m_sections.size();
        m_sectionIndex[FoldedName(name)] = m_nCurrent;
        m_sections.push_back({name, nLine, {}});
        return;
    }
    size_t nEquals = line.find('=');
    if (nEquals == std::string::npos) {
        problems.push_back({nLine, "neither a [section], a key=value nor a ; comment"});
        return;
    }
    std::string key = Trimmed(line, 0, nEquals);
    if (key.empty()) {
        problems.push_back({nLine, "a value without a key before its \"=\""});
        return;
    }
    if (m_bSkipping)
        return;
    if (m_nCurrent == kNone) {
        problems.push_back({nLine, key + " stands before any [section]"});
        return;
    }
    IniSection& section = m_sections[m_nCurrent];
    std::string indexName = KeyIndexName(m_nCurrent, key);
    auto found = m_keyIndex.find(indexName);
    if (found != m_keyIndex.end()) {
        problems.push_back({nLine, "[" + section.name + "] " + key + " again (first on line " +
                                       std::to_string(section.keys[found->second].nLine) +
                                       "): a key may be given once"});
        return;
    }
    m_keyIndex[indexName] = section.keys.size();
    section.keys.push_back({key, Trimmed(line, nEquals + 1, line.size()), nLine});
}

const IniSection* IniText::Section(const std::string& name) const
{
    auto found = m_sectionIndex.find(FoldedName(name));
    return found == m_sectionIndex.end() ? nullptr : &m_sections[found->second];
}

const IniKey* IniText::Key(const std::string& section, const std::string& key) const
{
    auto foundSection = m_sectionIndex.find(FoldedName(section));
    if (foundSection == m_sectionIndex.end())
        return nullptr;
    auto found = m_keyIndex.find(KeyIndexName(foundSection->second, key));
    return found == m_keyIndex.end() ? nullptr
                                     : &m_sections[foundSection->second].keys[found->second];
}
