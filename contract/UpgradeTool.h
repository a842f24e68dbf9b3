// The upgrade tool library as the module calls it: its file in the client's
// directory, its one entry and what the entry is given.
#pragma once

#include <windows.h>

// The tool library, looked up in the client's directory and nowhere else.
constexpr const char* kToolFileName = "Brenmoor.dll";
constexpr const char* kToolEntryName = "xStartUpgrade";
// The file-name extensions the tool is told about, as its sixth argument.
constexpr const char* kToolExtensions = ".klg;.fdb";

// Only the lowest byte of the entry's result counts (0 is false).
typedef int(WINAPI* StartUpgradeProc)(const char* pszSystemName, const char* pszToolArg2,
                                      const char* pszToolArg3, const char* pszToolArg4,
                                      const char* pszToolArg5, const char* pszExtensions,
                                      const char* pszUpgradePath, int iToolArg8,
                                      const char* pszToolArg9, const char* pszToolArg10,
                                      const char* pszToolArg11, char* pszError, int nErrorSize);
