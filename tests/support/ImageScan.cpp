#include "tests/support/ImageScan.h"

#include <cstring>

namespace {
const IMAGE_NT_HEADERS32* Headers(HMODULE hModule)
{
    auto* pBase = reinterpret_cast<const uint8_t*>(hModule);
    auto* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
    return reinterpret_cast<const IMAGE_NT_HEADERS32*>(pBase + pDos->e_lfanew);
}
}  // namespace

std::vector<const uint8_t*> FindInImage(HMODULE hModule, const void* pPattern, size_t nBytes)
{
    std::vector<const uint8_t*> found;
    auto* pBase = reinterpret_cast<const uint8_t*>(hModule);
    const IMAGE_NT_HEADERS32* pNt = Headers(hModule);
    const IMAGE_SECTION_HEADER* pSection = IMAGE_FIRST_SECTION(pNt);
    for (WORD i = 0; i < pNt->FileHeader.NumberOfSections; ++i, ++pSection) {
        const uint8_t* pStart = pBase + pSection->VirtualAddress;
        size_t nSize = pSection->Misc.VirtualSize;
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
