// Where a tool library keeps its files: beside itself.
#pragma once

#include <string>

// The full path of the named file in the folder of the binary this code is
// linked into.
std::string BesideLibrary(const char* pszName);
