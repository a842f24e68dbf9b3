// The stack protector of the project's DLLs, as a DLL built like them
// carries it: its guard is seeded at each load, and a write past the end
// of a local array, byte by byte or through a checked memset, ends the
// process with the status of a stack buffer overrun, nothing after it run.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>

#include "host/sim/ExecutableDirectory.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr DWORD kRunWaitMs = 60000;
// The value the guard holds in the file, before its seeding.
constexpr uintptr_t kUnseededGuard = 0x2B992DDF;

uintptr_t GuardOfALoad()
{
    HMODULE hLibrary = LoadLibraryA("StackSmash.dll");
    EXPECT_NE(hLibrary, nullptr);
    if (!hLibrary)
        return 0;
    auto pfnGuard = reinterpret_cast<uintptr_t (*)()>(
        reinterpret_cast<void*>(GetProcAddress(hLibrary, "StackGuardValue")));
    uintptr_t guard = pfnGuard ? pfnGuard() : 0;
    FreeLibrary(hLibrary);
    return guard;
}

TEST(StackGuard, IsSeededAtEachLoad)
{
    uintptr_t first = GuardOfALoad();
    uintptr_t second = GuardOfALoad();
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, kUnseededGuard);
    EXPECT_NE(second, kUnseededGuard);
    EXPECT_NE(first, second) << "two loads, one guard";
}

TEST(StackGuard, AnOverrunEndsTheProcessAtOnce)
{
    struct Case {
        const char* pszWay;
        int nBytes;
        DWORD dwExitCode;
    } const cases[] = {
        {"loop", 16, 0},
        {"loop", 64, STATUS_STACK_BUFFER_OVERRUN},
        {"memset", 16, 0},
        {"memset", 17, STATUS_STACK_BUFFER_OVERRUN},
    };
    TempFolder temp;
    ASSERT_TRUE(temp.Exists());
    for (const Case& c : cases) {
        std::string what = std::string(c.pszWay) + " " + std::to_string(c.nBytes);
        ProgramOutcome run = RunProgram("\"" + ExecutableDirectory() + "\\StackSmashHost.exe\" " +
                                            what,
                                        ExecutableDirectory(), temp.File("output.txt"), kRunWaitMs);
        ASSERT_TRUE(run.bRan) << what;
        EXPECT_EQ(run.dwExitCode, c.dwExitCode) << what << ": " << run.output;
    }
}

}   // namespace
