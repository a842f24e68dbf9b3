#include "host/sim/ScenarioFile.h"

#include <windows.h>

#include <cstdio>

#include "contract/DecimalText.h"
#include "host/sim/ExecutableDirectory.h"

namespace {

// What a key that the file lacks reads as; no scenario holds it.
constexpr const char* kMissing = "\x7f<missing>\x7f";
constexpr DWORD kValueSize = 4096;

std::string TemporaryFileWith(const char* pszText)
{
    char szDir[MAX_PATH] = {};
    char szPath[MAX_PATH] = {};
    if (!GetTempPathA(MAX_PATH, szDir) || !GetTempFileNameA(szDir, "scn", 0, szPath))
        return std::string();
    std::FILE* pFile = std::fopen(szPath, "wb");
    if (!pFile)
        return std::string();
    std::fputs(pszText, pFile);
    std::fclose(pFile);
    return szPath;
}

}  // namespace

ScenarioFile::ScenarioFile(const std::string& path)
    : m_path(path.empty() ? TemporaryFileWith(DefaultScenarioText()) : FullPath(path)),
      m_bTemporary(path.empty())
{
}

ScenarioFile::~ScenarioFile()
{
    if (m_bTemporary && !m_path.empty())
        DeleteFileA(m_path.c_str());
}

bool ScenarioFile::Exists() const
{
    return !m_path.empty() && GetFileAttributesA(m_path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ScenarioFile::Has(const char* pszSection, const char* pszKey) const
{
    return Text(pszSection, pszKey, kMissing) != kMissing;
}

std::string ScenarioFile::Text(const char* pszSection, const char* pszKey,
                               const std::string& fallback) const
{
    std::vector<char> value(kValueSize);
    DWORD n = GetPrivateProfileStringA(pszSection, pszKey, fallback.c_str(), value.data(),
                                       kValueSize, m_path.c_str());
    return std::string(value.data(), n);
}

long ScenarioFile::Number(const char* pszSection, const char* pszKey, long nFallback) const
{
    return Has(pszSection, pszKey) ? ParseDecimal(Text(pszSection, pszKey).c_str()) : nFallback;
}

std::string ScenarioFile::Lines(const char* pszSection, const char* pszKey) const
{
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
    for (int i = 1;; ++i) {
        std::string key = std::string(pszKey) + "." + std::to_string(i);
        if (!Has(pszSection, key.c_str()))
            return texts;
        texts.push_back(Text(pszSection, key.c_str()));
    }
}

std::vector<std::string> ScenarioFile::Section(const char* pszSection) const
{
    std::vector<char> buffer(kValueSize);
    DWORD n = GetPrivateProfileSectionA(pszSection, buffer.data(), kValueSize, m_path.c_str());
    std::vector<std::string> lines;
    for (DWORD i = 0; i < n; i += static_cast<DWORD>(lines.back().size()) + 1)
        lines.emplace_back(buffer.data() + i);
    return lines;
}
