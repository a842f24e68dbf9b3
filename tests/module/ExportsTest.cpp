// The built DLL's binary contract, read from its own PE headers.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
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

// Checks the built DLLs from their raw file bytes: headers, exports, imports, sections and debug
// link; then loads the module to see how its entry points treat the stack, and queries its version
// resource. PeFile keeps the whole file in memory, and its lookups start at the NT headers, so
// Valid() has to be asserted before the other methods are used. The pointers it hands out lead
// into that buffer and last no longer than the PeFile. A file that cannot be opened gives an empty
// buffer, which Valid() rejects.
std::vector<char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PeFile {
public:
    explicit PeFile(const std::string& path) : m_bytes(FileBytes(path)) {}

    // The order of the checks matters: the buffer must hold a DOS header before e_lfanew is read,
    // and the signature comes last because Nt() follows that offset.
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
            // Either size can be the larger one: the raw size is padded to the file alignment, and
            // the virtual size may include a zero-filled tail.
            DWORD nSize = std::max(pSection->Misc.VirtualSize, pSection->SizeOfRawData);
            if (rva >= pSection->VirtualAddress && rva < pSection->VirtualAddress + nSize) {
                // For a section at address 0x3000 with its raw data at 0x1C00, address 0x3010
                // becomes file offset 0x1C10.
                size_t off = pSection->PointerToRawData + (rva - pSection->VirtualAddress);
                return off < m_bytes.size() ? m_bytes.data() + off : nullptr;
            }
        }
        // An address outside the sections ends here, such as the zero of an absent directory.
        return nullptr;
    }

    const IMAGE_DATA_DIRECTORY& Directory(int i) const
    {
        return Nt()->OptionalHeader.DataDirectory[i];
    }

    // Exported name -> ordinal.
    std::map<std::string, DWORD> Exports() const
    {
        std::map<std::string, DWORD> result;
        const IMAGE_DATA_DIRECTORY& dir = Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
        auto* pExp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(At(dir.VirtualAddress));
        if (!dir.VirtualAddress || !pExp)
            return result;
        // Names and ordinals are parallel arrays. The stored ordinal is an index counted from
        // zero, so Base is added: index 0 with Base 1 is ordinal 1.
        auto* pNames = reinterpret_cast<const DWORD*>(At(pExp->AddressOfNames));
        auto* pOrdinals = reinterpret_cast<const WORD*>(At(pExp->AddressOfNameOrdinals));
        for (DWORD i = 0; i < pExp->NumberOfNames; ++i)
            result[At(pNames[i])] = pExp->Base + pOrdinals[i];
        return result;
    }

    // Counts the slots of the address table, which include exports without a name that Exports()
    // does not list; zero when there is no export directory.
    DWORD NumberOfFunctions() const
    {
        const IMAGE_DATA_DIRECTORY& dir = Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
        auto* pExp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(At(dir.VirtualAddress));
        return pExp ? pExp->NumberOfFunctions : 0;
    }

    // Section names in table order; a long name ("/n") read from the COFF
    // string table, where the linker puts the names past eight bytes.
    std::vector<std::string> SectionNames() const
    {
        std::vector<std::string> names;
        const IMAGE_SECTION_HEADER* pSection = IMAGE_FIRST_SECTION(Nt());
        for (WORD i = 0; i < Nt()->FileHeader.NumberOfSections; ++i, ++pSection)
            names.push_back(NameOf(*pSection));
        return names;
    }

    // The bytes of the named section as it lies in the file, its size the
    // virtual one; empty when there is none.
    std::string SectionBytes(const std::string& name) const
    {
        const IMAGE_SECTION_HEADER* pSection = IMAGE_FIRST_SECTION(Nt());
        for (WORD i = 0; i < Nt()->FileHeader.NumberOfSections; ++i, ++pSection) {
            if (NameOf(*pSection) != name)
                continue;
            // The smaller size leaves out the file padding, and also keeps a section with a
            // zero-filled tail from running into the bytes after its raw data.
            size_t nSize = std::min(pSection->Misc.VirtualSize, pSection->SizeOfRawData);
            size_t nAt = pSection->PointerToRawData;
            // The start is checked first so that the subtraction cannot wrap, and no sum is formed
            // that could overflow.
            if (nAt > m_bytes.size() || nSize > m_bytes.size() - nAt)
                return "";
            return std::string(m_bytes.data() + nAt, nSize);
        }
        return "";
    }

    // Imported DLL names, lower case.
    std::set<std::string> Imports() const
    {
        std::set<std::string> result;
        const IMAGE_DATA_DIRECTORY& dir = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
        auto* pDesc = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(At(dir.VirtualAddress));
        // The table has no count: a descriptor with a zero Name ends it. Without an import
        // directory pDesc is null and the set stays empty.
        for (; pDesc && pDesc->Name; ++pDesc) {
            std::string name = At(pDesc->Name);
            // The spelling of DLL names varies in case, while the set compares exactly. The lambda
            // takes an unsigned char because tolower is undefined for negative values.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            result.insert(name);
        }
        return result;
    }

private:
    std::string NameOf(const IMAGE_SECTION_HEADER& section) const
    {
        const char* pName = reinterpret_cast<const char*>(section.Name);
        std::string name(pName, strnlen(pName, IMAGE_SIZEOF_SHORT_NAME));
        if (name.size() < 2 || name[0] != '/')
            return name;
        const size_t nStrings = Nt()->FileHeader.PointerToSymbolTable +
                                size_t(Nt()->FileHeader.NumberOfSymbols) * IMAGE_SIZEOF_SYMBOL;
        const size_t nAt = nStrings + std::stoul(name.substr(1));
        if (nAt >= m_bytes.size())
            return name;
        return std::string(m_bytes.data() + nAt,
                           strnlen(m_bytes.data() + nAt, m_bytes.size() - nAt));
    }

    std::vector<char> m_bytes;
};

// CRC-32 as the GNU debug link carries it (reflected, polynomial 0xEDB88320).
uint32_t Crc32(const std::vector<char>& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // Without the cast a byte from 0x80 up would be sign-extended and disturb the upper 24
        // bits.
        crc ^= static_cast<unsigned char>(c);
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied or left out without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(Exports, TheDllIsPe32ForI386)
{
    PeFile pe(ModulePath());
    ASSERT_TRUE(pe.Valid());
    EXPECT_EQ(pe.Nt()->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    // PeFile reads the optional header in its 32-bit layout; the data directories are where it
    // looks only with this magic.
    EXPECT_EQ(pe.Nt()->OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    EXPECT_TRUE(pe.Nt()->FileHeader.Characteristics & IMAGE_FILE_DLL);
}

TEST(Exports, ExactlyTheTwoBusEntryPointsByOrdinal)
{
    PeFile pe(ModulePath());
    ASSERT_TRUE(pe.Valid());
    std::map<std::string, DWORD> expected = {{"DoDataTransfer", 1}, {"SADoDataTransfer", 2}};
    EXPECT_EQ(pe.Exports(), expected);
    // An export by ordinal alone would not appear in the map above, but it would raise this count.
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
        // These checks stand apart from the list: adding a runtime library to it would not let one
        // of these names pass.
        EXPECT_EQ(name.find("libstdc++"), std::string::npos) << name;
        EXPECT_EQ(name.find("libgcc"), std::string::npos) << name;
        EXPECT_EQ(name.find("winpthread"), std::string::npos) << name;
    }
}

// The module and the class library ship without debug sections. Their
// debug information lies beside each in <name>.debug, which the DLL names
// in its debug link with the file's CRC-32, as a debugger looks for it.
TEST(Exports, TheShippedDllsCarryNoDebugSections)
{
    const std::string module = ModulePath();
    // Without a backslash rfind gives npos, which wraps to zero when one is added, and the folder
    // is empty.
    const std::string folder = module.substr(0, module.rfind('\\') + 1);
    for (const std::string name : {"Ostvane.dll", "afx.dll"}) {
        SCOPED_TRACE(name);
        PeFile pe(folder + name);
        ASSERT_TRUE(pe.Valid());
        const std::vector<std::string> sections = pe.SectionNames();
        EXPECT_TRUE(Has(sections, ".text") && Has(sections, ".rdata") && Has(sections, ".reloc"));
        // Looks for the prefix at position zero only, so ".gnu_debuglink" passes although it
        // contains "debug".
        for (const std::string& section : sections)
            EXPECT_NE(section.rfind(".debug", 0), 0u) << section;

        // The file's name, zero-padded to a multiple of four bytes, then its CRC.
        const std::string link = pe.SectionBytes(".gnu_debuglink");
        const std::string debugName = name + ".debug";
        // "Ostvane.dll.debug" has 17 characters, 18 with its zero, rounded up to 20: the CRC lies
        // at offset 20 and the section is 24 bytes long.
        const size_t nCrcAt = (debugName.size() + 1 + 3) / 4 * 4;
        ASSERT_EQ(link.size(), nCrcAt + 4);
        EXPECT_EQ(std::string(link.c_str()), debugName);
        uint32_t nCrc = 0;
        std::memcpy(&nCrc, link.data() + nCrcAt, sizeof nCrc);
        const std::vector<char> debug = FileBytes(folder + debugName);
        ASSERT_FALSE(debug.empty()) << "no " << debugName << " beside the DLL";
        EXPECT_EQ(nCrc, Crc32(debug));

        PeFile debugFile(folder + debugName);
        ASSERT_TRUE(debugFile.Valid());
        // Both names looked for below are longer than eight bytes, so they are found only through
        // the string table.
        const std::vector<std::string> debugSections = debugFile.SectionNames();
        EXPECT_TRUE(Has(debugSections, ".debug_info") && Has(debugSections, ".debug_line"));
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
        // MAKEINTRESOURCEA passes the ordinal in place of a name pointer; both lookups must reach
        // the same function.
        EXPECT_EQ(GetProcAddress(module.Handle(), MAKEINTRESOURCEA(c.nOrdinal)), pfn) << c.pszName;
        const uint32_t zeros[7] = {};
        // Under WINAPI the called function removes its own arguments, here 7 times 4 = 28 bytes,
        // so none may be left.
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

    // VerQueryValueA returns pointers into info, so the buffer must stay alive and unchanged while
    // they are read.
    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT nLength = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&pFixed), &nLength));
    EXPECT_EQ(pFixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(pFixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    // The two halves are combined so that a version with only one of them nonzero still passes.
    EXPECT_NE(pFixed->dwFileVersionMS | pFixed->dwFileVersionLS, 0u);

    for (const char* pszKey : {"ProductName", "FileDescription", "FileVersion"}) {
        // The eight hex digits are the language and code page of the string block; strings stored
        // under another pair are not found.
        std::string query = std::string("\\StringFileInfo\\080403a8\\") + pszKey;
        char* pszValue = nullptr;
        ASSERT_TRUE(VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&pszValue),
                                   &nLength))
            << pszKey;
        EXPECT_GT(std::strlen(pszValue), 0u) << pszKey;
    }
}

}   // namespace
