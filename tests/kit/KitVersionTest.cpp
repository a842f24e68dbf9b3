// The host kit as a release: one version everywhere a host reads it. The
// version resource of each binary in the kit (the fixed file and product
// versions, and the texts), the header's macros, the kit's README, its
// changelog and its CMake package say the same; each binary names itself
// right, and the stand-ins say that they are stand-ins. The one include
// brings every header of the contract.
#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/FileBytes.h"
#include "contract/ModuleVersion.h"
#include "host/sim/ExecutableDirectory.h"
#include "kit/Ostvane.h"

namespace {

// The kit beside bin/, where the build assembles it.
std::string KitPath(const std::string& file)
{
    return ExecutableDirectory() + "\\..\\host-kit\\" + file;
}

struct BinaryCase {
    const char* pszPath;   // in the kit
    const char* pszFileName;
    const char* pszName;   // InternalName
    DWORD dwFileType;
    bool bStandIn;
};

void PrintTo(const BinaryCase& binary, std::ostream* pOut)
{
    *pOut << binary.pszPath;
}

class VersionResource : public ::testing::TestWithParam<BinaryCase> {
protected:
    void SetUp() override
    {
        path = KitPath(GetParam().pszPath);
        DWORD dwIgnored = 0;
        DWORD nSize = GetFileVersionInfoSizeA(path.c_str(), &dwIgnored);
        ASSERT_GT(nSize, 0u) << path << " has no version resource";
        info.resize(nSize);
        ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, nSize, info.data()));
    }

    // A text of the resource's one string table (Chinese, code page 936).
    std::string Text(const char* pszKey)
    {
        std::string query = std::string("\\StringFileInfo\\080403a8\\") + pszKey;
        char* pszValue = nullptr;
        UINT nLength = 0;
        if (!VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&pszValue),
                            &nLength) ||
            !pszValue)
            return "(none)";
        return pszValue;
    }

    std::string path;
    std::vector<char> info;
};

TEST_P(VersionResource, CarriesTheKitsVersionAndNamesItsFile)
{
    const BinaryCase& binary = GetParam();
    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT nLength = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&pFixed), &nLength));
    ASSERT_GE(nLength, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(pFixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(pFixed->dwFileVersionMS, static_cast<DWORD>(OSTVANE_VERSION_MS));
    EXPECT_EQ(pFixed->dwFileVersionLS, static_cast<DWORD>(OSTVANE_VERSION_LS));
    EXPECT_EQ(pFixed->dwProductVersionMS, static_cast<DWORD>(OSTVANE_VERSION_MS));
    EXPECT_EQ(pFixed->dwProductVersionLS, static_cast<DWORD>(OSTVANE_VERSION_LS));
    EXPECT_EQ(pFixed->dwFileType, binary.dwFileType);

    EXPECT_EQ(Text("FileVersion"), OSTVANE_VERSION_TEXT);
    EXPECT_EQ(Text("ProductVersion"), OSTVANE_VERSION_TEXT);
    EXPECT_EQ(Text("OriginalFilename"), binary.pszFileName);
    EXPECT_EQ(Text("InternalName"), binary.pszName);
    std::string description = Text("FileDescription");
    EXPECT_NE(description, "(none)");
    // A stand-in says so where a file's properties show it; nothing else
    // claims to be one.
    bool bSaysStandIn = Text("ProductName").find("stand-in") != std::string::npos &&
                        description.find("Stand-in") == 0 &&
                        description.find("not the real") != std::string::npos;
    EXPECT_EQ(bSaysStandIn, binary.bStandIn) << "ProductName \"" << Text("ProductName")
                                             << "\", FileDescription \"" << description << "\"";
    if (!binary.bStandIn) {
        EXPECT_EQ(Text("ProductName"), "Ostvane");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kit, VersionResource,
    ::testing::Values(BinaryCase{"bin\\Ostvane.dll", "Ostvane.dll", "Ostvane", VFT_DLL, false},
                      BinaryCase{"bin\\afx.dll", "afx.dll", "afx", VFT_DLL, false},
                      BinaryCase{"stand-ins\\Brenmoor.dll", "Brenmoor.dll", "Brenmoor", VFT_DLL,
                                 true},
                      BinaryCase{"stand-ins\\UpgradeService.exe", "UpgradeService.exe",
                                 "UpgradeService", VFT_APP, true}),
    [](const ::testing::TestParamInfo<BinaryCase>& info) {
        return std::string(info.param.pszName);
    });

std::string KitFile(const std::string& file)
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(KitPath(file), &bytes)) << "no " << file << " in the kit";
    return bytes;
}

// The first line of a text that begins with the prefix, without it.
std::string LineAfter(const std::string& text, const std::string& prefix)
{
    size_t at = text.compare(0, prefix.size(), prefix) == 0 ? 0 : text.find("\n" + prefix);
    if (at == std::string::npos)
        return "(no line \"" + prefix + "\")";
    at += at == 0 ? prefix.size() : prefix.size() + 1;
    return text.substr(at, text.find_first_of("\r\n", at) - at);
}

TEST(KitVersion, TheHeaderTextIsItsNumbers)
{
    EXPECT_EQ(std::string(OSTVANE_VERSION_TEXT), std::to_string(OSTVANE_VERSION_MAJOR) + "." +
                                                     std::to_string(OSTVANE_VERSION_MINOR) + "." +
                                                     std::to_string(OSTVANE_VERSION_PATCH) + "." +
                                                     std::to_string(OSTVANE_VERSION_BUILD));
}

TEST(KitVersion, TheReadmeTheChangelogAndThePackageSayTheHeadersVersion)
{
    EXPECT_EQ(LineAfter(KitFile("README.md"), "# Ostvane host kit "), OSTVANE_VERSION_TEXT)
        << "the README's heading";
    // The newest version comes first in the changelog.
    EXPECT_EQ(LineAfter(KitFile("CHANGELOG.md"), "## "), OSTVANE_VERSION_TEXT)
        << "the changelog's first version";
    EXPECT_EQ(LineAfter(KitFile("lib\\cmake\\Ostvane\\OstvaneConfigVersion.cmake"),
                        "set(PACKAGE_VERSION "),
              std::string("\"") + OSTVANE_VERSION_TEXT + "\")")
        << "the CMake package's version";
}

// Every header of the kit's contract is in the one include, so that a
// header added to the contract cannot be left out of it.
TEST(KitInclude, BringsEveryHeaderOfTheContract)
{
    std::string include = KitFile("include\\Ostvane.h");
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA(KitPath("include\\contract\\*.h").c_str(), &found);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
    int nHeaders = 0;
    do {
        ++nHeaders;
        std::string line = std::string("#include \"contract/") + found.cFileName + "\"";
        EXPECT_NE(include.find(line), std::string::npos) << "Ostvane.h lacks " << line;
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);
    EXPECT_GT(nHeaders, 10);
}

}   // namespace
