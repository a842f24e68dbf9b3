#include "tests/notice/ToolFiles.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {
const char kSection[] = "xStartUpgrade";
const char* const kToolFiles[] = {"Brenmoor.ini", "Brenmoor.log"};
}   // namespace

std::vector<FieldRecord> LoggedToolCalls(const std::string& folder)
{
    std::string text;
    std::vector<FieldRecord> calls;
    if (ReadFileBytes(folder + "\\Brenmoor.log", &text)) {
        EXPECT_TRUE(ParseFieldRecords(text, &calls)) << "a malformed tool log in " << folder;
    }
    return calls;
}

// m_path and m_saved are declared before m_bHadFile, so both are ready when its initializer makes
// the copy.
ToolAnswer::ToolAnswer(const std::string& folder, const char* pszResult, const char* pszReason,
                       bool bUnterminated)
    : m_path(folder + "\\Brenmoor.ini"),
      m_bHadFile(CopyFileA(m_path.c_str(), m_saved.File("Brenmoor.ini").c_str(), FALSE) != FALSE)
{
    // Starting without a file keeps keys of an earlier one, such as Reason, out of this answer.
    DeleteFileA(m_path.c_str());
    m_bWritten = WritePrivateProfileStringA(kSection, "Result", pszResult, m_path.c_str()) &&
                 (!pszReason ||
                  WritePrivateProfileStringA(kSection, "Reason", pszReason, m_path.c_str())) &&
                 (!bUnterminated ||
                  WritePrivateProfileStringA(kSection, "Unterminated", "1", m_path.c_str()));
}

ToolAnswer::~ToolAnswer()
{
    // Profile writes may be cached; flush them before the file goes.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, m_path.c_str());
    if (m_bHadFile)
        CopyFileA(m_saved.File("Brenmoor.ini").c_str(), m_path.c_str(), FALSE);
    else
        DeleteFileA(m_path.c_str());
}

ToolFilesAside::ToolFilesAside(const std::string& folder) : m_folder(folder)
{
    if (m_folder.empty())
        return;
    for (const char* pszName : kToolFiles) {
        std::string path = m_folder + "\\" + pszName;
        if (CopyFileA(path.c_str(), m_saved.File(pszName).c_str(), FALSE)) {
            // A name is noted only after its copy succeeded, so the destructor restores nothing it
            // does not have.
            m_had.push_back(pszName);
            DeleteFileA(path.c_str());
        }
    }
}

ToolFilesAside::~ToolFilesAside()
{
    if (m_folder.empty())
        return;
    for (const char* pszName : kToolFiles) {
        std::string path = m_folder + "\\" + pszName;
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
        DeleteFileA(path.c_str());
    }
    for (const std::string& name : m_had)
        CopyFileA(m_saved.File(name).c_str(), (m_folder + "\\" + name).c_str(), FALSE);
}
