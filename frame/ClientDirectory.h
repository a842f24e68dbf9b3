#pragma once

#include <windows.h>

// Leaves the directory of the host executable in the buffer and returns the
// length of the executable's full path (0 when there is none to give).
DWORD GetClientDirectory(DWORD nSize, char* pszBuffer);
