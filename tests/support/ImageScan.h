// Finds bytes inside a loaded module's image, section by section: the way a
// test locates the module's own fixed-layout records without any export.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

std::vector<const uint8_t*> FindInImage(HMODULE hModule, const void* pPattern, size_t nBytes);

// True when p lies inside the module's image.
bool IsInImage(HMODULE hModule, const void* p);

// The names the loaded module exports.
std::set<std::string> ExportedNames(HMODULE hModule);
// The DLLs the loaded module imports from, in lower case.
std::set<std::string> ImportedLibraries(HMODULE hModule);
