/*
 * Puts the old folder back only if the change took place.
 */
#include "tests/notice/CurrentDirectory.h"

#include <windows.h>

CurrentDirectory::CurrentDirectory(const std::string& path)
{
    char szPrevious[MAX_PATH] = {};
    DWORD nLength = GetCurrentDirectoryA(MAX_PATH, szPrevious);
    // A length of MAX_PATH or more means the path did not fit; then nothing is changed.
    m_previous.assign(szPrevious, nLength < MAX_PATH ? nLength : 0);
    m_bSet = !m_previous.empty() && SetCurrentDirectoryA(path.c_str());
}

CurrentDirectory::~CurrentDirectory()
{
    if (m_bSet)
        SetCurrentDirectoryA(m_previous.c_str());
}
