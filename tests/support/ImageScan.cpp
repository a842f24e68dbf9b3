#include "tests/support/ImageScan.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
const IMAGE_NT_HEADERS32* Headers(HMODULE hModule)
{
    auto* pBase = reinterpret_cast<const uint8_t*>(hModule);
    auto* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
    return reinterpret_cast<const IMAGE_NT_HEADERS32*>(pBase + pDos->e_lfanew);
}
// The mapped image's directory entry, at its relative address.
template <typename T>
const T* ImageEntry(HMODULE hModule, int nDirectory)
{
    auto* pBase = reinterpret_cast<const uint8_t*>(hModule);
    DWORD rva = Headers(hModule)->OptionalHeader.DataDirectory[nDirectory].VirtualAddress;
    return rva ? reinterpret_cast<const T*>(pBase + rva) : nullptr;
}
}   // namespace

std::vector<const uint8_t*> FindInImage(HMODULE hModule, const void* pPattern, size_t nBytes)
{
    std::vector<const uint8_t*> found;
    auto* pBase = reinterpret_cast<const uint8_t*>(hModule);
    const IMAGE_NT_HEADERS32* pNt = Headers(hModule);
    const IMAGE_SECTION_HEADER* pSection = IMAGE_FIRST_SECTION(pNt);
    for (WORD i = 0; i < pNt->FileHeader.NumberOfSections; ++i, ++pSection) {
        const uint8_t* pStart = pBase + pSection->VirtualAddress;
        size_t nSize = pSection->Misc.VirtualSize;
        // Steps by four from the section's start, so a match at offset 6 is not found. With a
        // section of 10 bytes and a pattern of 4, offsets 0 and 4 are tried.
        for (size_t off = 0; off + nBytes <= nSize; off += 4) {
            if (std::memcmp(pStart + off, pPattern, nBytes) == 0)
                found.push_back(pStart + off);
        }
    }
    return found;
}

bool IsInImage(HMODULE hModule, const void* p)
{
    auto* pBase = reinterpret_cast<const uint8_t*>(hModule);
    auto* pByte = static_cast<const uint8_t*>(p);
    return pByte >= pBase && pByte < pBase + Headers(hModule)->OptionalHeader.SizeOfImage;
}

std::set<std::string> ExportedNames(HMODULE hModule)
{
    std::set<std::string> names;
    auto* pBase = reinterpret_cast<const char*>(hModule);
    auto* pExports = ImageEntry<IMAGE_EXPORT_DIRECTORY>(hModule, IMAGE_DIRECTORY_ENTRY_EXPORT);
    if (!pExports)
        return names;
    auto* pNames = reinterpret_cast<const DWORD*>(pBase + pExports->AddressOfNames);
    // Functions exported by ordinal alone have no entry in this table.
    for (DWORD i = 0; i < pExports->NumberOfNames; ++i)
        names.insert(pBase + pNames[i]);
    return names;
}

std::set<std::string> ImportedLibraries(HMODULE hModule)
{
    std::set<std::string> names;
    auto* pBase = reinterpret_cast<const char*>(hModule);
    auto* pImport = ImageEntry<IMAGE_IMPORT_DESCRIPTOR>(hModule, IMAGE_DIRECTORY_ENTRY_IMPORT);
    // The table carries no count: a descriptor whose Name is 0 ends it.
    for (; pImport && pImport->Name; ++pImport) {
        std::string name = pBase + pImport->Name;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        names.insert(name);
    }
    return names;
}
