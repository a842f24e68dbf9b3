// The host and the module run in code page 936, whatever folder they run
// from: GBK texts convert as the client's do, and the files beside the
// executable are found by their ANSI paths, a folder named in Chinese
// included (tests/scripts/chinese_paths_test.sh runs this from one).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "host/sim/ExecutableDirectory.h"

namespace {

TEST(CodePage, TheAnsiCodePageIs936AndTheExecutablesFolderIsFoundByItsPath)
{
    EXPECT_EQ(GetACP(), 936u);
    // "交易" in GBK.
    const char kGbk[] = "\xBD\xBB\xD2\xD7";
    wchar_t wide[3] = {};
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, kGbk, -1, wide, 3), 3);
    EXPECT_EQ(wide[0], 0x4EA4);
    EXPECT_EQ(wide[1], 0x6613);

    const std::string folder = ExecutableDirectory();
    std::printf("the executable's folder: %s\n", folder.c_str());
    DWORD dwAttributes = GetFileAttributesA((folder + "\\scenarios").c_str());
    ASSERT_NE(dwAttributes, INVALID_FILE_ATTRIBUTES) << folder;
    EXPECT_TRUE(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

}   // namespace
