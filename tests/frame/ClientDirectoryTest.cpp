// The client's directory: the executable's, not the module's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/ClientDirectory.h"

namespace {

// Compares what GetClientDirectory writes and returns with the path Windows gives for the running
// executable, then tries it with no buffer, a zero size and a buffer too short for the path.
std::string ExecutablePath()
{
    char szPath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    return szPath;
}

TEST(ClientDirectory, LeavesTheDirectoryAndReturnsTheFullPathLength)
{
    std::string exe = ExecutablePath();
    std::string dir = exe.substr(0, exe.find_last_of('\\'));
    char szBuffer[260];
    std::memset(szBuffer, 'z', sizeof szBuffer);
    DWORD nResult = GetClientDirectory(sizeof szBuffer, szBuffer);
    // The result counts the whole path, file name included, although the buffer holds only the
    // directory: C:\a\b.exe gives 10 with the text C:\a.
    EXPECT_EQ(nResult, exe.size());
    EXPECT_EQ(std::string(szBuffer), dir);
    EXPECT_NE(dir.back(), '\\');
}

TEST(ClientDirectory, WritesNothingWithoutARoom)
{
    char szBuffer[8] = "keep";
    EXPECT_EQ(GetClientDirectory(260, nullptr), 0u);
    EXPECT_EQ(GetClientDirectory(0, szBuffer), 0u);
    EXPECT_STREQ(szBuffer, "keep");
}

TEST(ClientDirectory, ACutPathStaysTerminated)
{
    char szBuffer[6];
    std::memset(szBuffer, 'z', sizeof szBuffer);
    GetClientDirectory(sizeof szBuffer, szBuffer);
    EXPECT_LT(std::strlen(szBuffer), sizeof szBuffer);
}

}   // namespace
