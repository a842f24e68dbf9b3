#include "tests/support/TempFolder.h"

#include <windows.h>

#include "host/sim/ExecutableDirectory.h"

namespace {

void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA((path + "\\*").c_str(), &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            // Following ".." would recurse into the parent and delete its contents; continue still
            // advances through FindNextFileA.
            std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string child = path + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileA(child.c_str());
        } while (FindNextFileA(hFind, &found));
        // Closed first, since an open search handle can keep the directory from being removed.
        FindClose(hFind);
    }
    RemoveDirectoryA(path.c_str());
}

}   // namespace

TempFolder::TempFolder()
{
    static unsigned s_nFolders = 0;
    char szTemp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, szTemp);
    // GetTempPathA's result already ends in a backslash. Process 1234's second folder is
    // "ostvane-1234-2".
    m_path = std::string(szTemp) + "ostvane-" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(++s_nFolders);
    m_bCreated = CreateDirectoryA(m_path.c_str(), nullptr) != FALSE;
}

TempFolder::~TempFolder()
{
    if (m_bCreated)
        RemoveTree(m_path);
}

bool TempFolder::CopyBuilt(const std::string& builtName, const std::string& name) const
{
    std::string from = ExecutableDirectory() + "\\" + builtName;
    // FALSE lets the copy replace an existing file.
    return CopyFileA(from.c_str(), File(name).c_str(), FALSE) != FALSE;
}

bool TempFolder::Contains(const std::string& name) const
{
    // Directories count too.
    return GetFileAttributesA(File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}
