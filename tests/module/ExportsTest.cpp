// The built DLL's binary contract, read from its own PE headers.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/LoadedModule.h"
#include "tests/support/StackCall.h"

namespace {

class PeFile {
public:
    explicit PeFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool Valid() const
    {
        if (m_bytes.size() < sizeof(IMAGE_DOS_HEADER))
            return false;
        auto* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(m_bytes.data());
        return pDos->e_magic == IMAGE_DOS_SIGNATURE &&
               static_cast<size_t>(pDos->e_lfanew) + sizeof(IMAGE_NT_HEADERS32) <= m_bytes.size() &&
               Nt()->Signature == IMAGE_NT_SIGNATURE;
    }

    const IMAGE_NT_HEADERS32* Nt() const
    {
        auto* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(m_bytes.data());
        return reinterpret_cast<const IMAGE_NT_HEADERS32*>(m_bytes.data() + pDos->e_lfanew);
    }

    // File bytes at a relative virtual address, through the section table.
    const char* At(DWORD rva) const
    {
        const IMAGE_SECTION_HEADER* pSection = IMAGE_FIRST_SECTION(Nt());
        for (WORD i = 0; i < Nt()->FileHeader.NumberOfSections; ++i, ++pSection) {
            DWORD nSize = std::max(pSection->Misc.VirtualSize, pSection->SizeOfRawData);
            if (rva >= pSection->VirtualAddress && rva < pSection->VirtualAddress + nSize) {
                size_t off = pSection->PointerToRawData + (rva - pSection->VirtualAddress);
                return off < m_bytes.size() ? m_bytes.data() + off : nullptr;
            }
        }
        return nullptr;
    }

    const IMAGE_DATA_DIRECTORY& Directory(int i) const { return Nt()->OptionalHeader.DataDirectory[i]; }

    // Exported name -> ordinal.
    std::map<std::string, DWORD> Exports() const
    {
        std::map<std::string, DWORD> result;
        const IMAGE_DATA_DIRECTORY& dir = Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
        auto* pExp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(At(dir.VirtualAddress));
        if (!dir.VirtualAddress || !pExp)
            return result;
        auto* pNames = reinterpret_cast<const DWORD*>(At(pExp->AddressOfNames));
        auto* pOrdinals = reinterpret_cast<const WORD*>(At(pExp->AddressOfNameOrdinals));
        for (DWORD i = 0; i < pExp->NumberOfNames; ++i)
            result[At(pNames[i])] = pExp->Base + pOrdinals[i];
        return result;
    }

    DWORD NumberOfFunctions() const
    {
        const IMAGE_DATA_DIRECTORY& dir = Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
        auto* pExp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(At(dir.VirtualAddress));
        return pExp ? pExp->NumberOfFunctions : 0;
    }

    // Imported DLL names, lower case.
    std::set<std::string> Imports() const
    {
        std::set<std::string> result;
        const IMAGE_DATA_DIRECTORY& dir = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
        auto* pDesc = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(At(dir.VirtualAddress));
        for (; pDesc && pDesc->Name; ++pDesc) {
            std::string name = At(pDesc->Name);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            result.insert(name);
        }
        return result;
    }

private:
    std::vector<char> m_bytes;
};

TEST(Exports, TheDllIsPe32ForI386)
{
    PeFile pe(ModulePath());
    ASSERT_TRUE(pe.Valid());
    EXPECT_EQ(pe.Nt()->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    EXPECT_EQ(pe.Nt()->OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    EXPECT_TRUE(pe.Nt()->FileHeader.Characteristics & IMAGE_FILE_DLL);
}

TEST(Exports, ExactlyTheTwoBusEntryPointsByOrdinal)
{
    PeFile pe(ModulePath());
    ASSERT_TRUE(pe.Valid());
    std::map<std::string, DWORD> expected = {{"DoDataTransfer", 1}, {"SADoDataTransfer", 2}};
    EXPECT_EQ(pe.Exports(), expected);
    EXPECT_EQ(pe.NumberOfFunctions(), 2u);
}

TEST(Exports, ImportsOnlySystemDllsAndTheClassLibrary)
{
    PeFile pe(ModulePath());
    ASSERT_TRUE(pe.Valid());
    const std::set<std::string> allowed = {"kernel32.dll", "user32.dll",  "gdi32.dll",
                                           "advapi32.dll", "shlwapi.dll", "msvcrt.dll",
                                           "comctl32.dll", "afx.dll"};
    std::set<std::string> imports = pe.Imports();
    EXPECT_TRUE(imports.count("afx.dll"));
    for (const std::string& name : imports) {
        EXPECT_TRUE(allowed.count(name)) << "unexpected import " << name;
        EXPECT_EQ(name.find("libstdc++"), std::string::npos) << name;
        EXPECT_EQ(name.find("libgcc"), std::string::npos) << name;
        EXPECT_EQ(name.find("winpthread"), std::string::npos) << name;
    }
}

TEST(Exports, EntryPointsTakeSevenArgumentsTheWinapiWay)
{
    LoadedModule module;
    ASSERT_TRUE(module.IsLoaded());
    struct Case {
        const char* pszName;
        WORD nOrdinal;
    } const cases[] = {{"DoDataTransfer", 1}, {"SADoDataTransfer", 2}};
    for (const Case& c : cases) {
        FARPROC pfn = GetProcAddress(module.Handle(), c.pszName);
        ASSERT_NE(pfn, nullptr) << c.pszName;
        EXPECT_EQ(GetProcAddress(module.Handle(), MAKEINTRESOURCEA(c.nOrdinal)), pfn) << c.pszName;
        const uint32_t zeros[7] = {};
        EXPECT_EQ(BytesLeftByCall(pfn, zeros, 7), 0) << c.pszName;
    }
}

TEST(Exports, CarriesAVersionResource)
{
    std::string path = ModulePath();
    DWORD nHandle = 0;
    DWORD nSize = GetFileVersionInfoSizeA(path.c_str(), &nHandle);
    ASSERT_GT(nSize, 0u);
    std::vector<char> info(nSize);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, nSize, info.data()));

    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT nLength = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&pFixed), &nLength));
    EXPECT_EQ(pFixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(pFixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    EXPECT_NE(pFixed->dwFileVersionMS | pFixed->dwFileVersionLS, 0u);

    for (const char* pszKey : {"ProductName", "FileDescription", "FileVersion"}) {
        std::string query = std::string("\\StringFileInfo\\080403a8\\") + pszKey;
        char* pszValue = nullptr;
        ASSERT_TRUE(VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&pszValue),
                                   &nLength))
            << pszKey;
        EXPECT_GT(std::strlen(pszValue), 0u) << pszKey;
    }
}

}  // namespace
