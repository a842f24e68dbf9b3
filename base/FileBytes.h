// A whole file's bytes, read as they are.
#pragma once

#include <windows.h>

#include <string>

#include "base/KernelHandles.h"

// False when the file cannot be opened (missing, say); the bytes are then
// empty.
inline bool ReadFileBytes(const std::string& path, std::string* pBytes)
{
    pBytes->clear();
    ScopedFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        return false;
    char buffer[4096];
    DWORD nRead = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &nRead, nullptr) && nRead > 0)
        pBytes->append(buffer, nRead);
    return true;
}
