// The module's start file in place of the toolchain's (module/
// FrameRegistration.c): a DLL linked with it unwinds its own exceptions,
// load after load, and the module carries it, not the toolchain's, whose
// look for a shared libgcc DLL costs a search of the disk at every load
// under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/LoadedModule.h"

namespace {

// A file beside the module.
std::string BesideTheModule(const char* pszName)
{
    const std::string module = ModulePath();
    return module.substr(0, module.rfind('\\') + 1) + pszName;
}

using ProbeProc = int (*)(int);
using RuntimeProbeProc = int (*)();

TEST(FrameRegistration, ThrowsInsideADllLinkedWithTheModulesStartFileReachTheirCatches)
{
    const std::string path = BesideTheModule("frames_probe.dll");
    // Each load registers the tables again and each unload takes them back.
    for (int nLoad = 1; nLoad <= 3; ++nLoad) {
        HMODULE hProbe = LoadLibraryA(path.c_str());
        ASSERT_NE(hProbe, nullptr) << path << ": error " << GetLastError();
        auto pfnFrames = reinterpret_cast<ProbeProc>(
            reinterpret_cast<void*>(GetProcAddress(hProbe, "ProbeThrowThroughFrames")));
        auto pfnRuntime = reinterpret_cast<RuntimeProbeProc>(
            reinterpret_cast<void*>(GetProcAddress(hProbe, "ProbeThrowFromRuntime")));
        ASSERT_NE(pfnFrames, nullptr);
        ASSERT_NE(pfnRuntime, nullptr);
        for (int nDepth : {0, 1, 8}) {
            EXPECT_EQ(pfnFrames(nDepth), 2)
                << "load " << nLoad << ", through " << nDepth << " frames";
        }
        EXPECT_EQ(pfnRuntime(), 2) << "load " << nLoad << ", from the C++ runtime";
        FreeLibrary(hProbe);
    }
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The toolchain's start file names the DLL it looks for; the module's does
// not. A compiler whose start file the build no longer replaces shows here.
TEST(FrameRegistration, TheModuleCarriesNoLookForASharedLibgcc)
{
    for (const char* pszFile : {"Ostvane.dll", "frames_probe.dll"}) {
        const std::string text = FileText(BesideTheModule(pszFile));
        ASSERT_FALSE(text.empty()) << pszFile;
        EXPECT_EQ(text.find("libgcc_s_"), std::string::npos) << pszFile;
    }
    // The same search finds the name where the toolchain's start file is
    // linked: the class library's DLL keeps it.
    EXPECT_NE(FileText(BesideTheModule("afx.dll")).find("libgcc_s_"), std::string::npos);
}

}   // namespace
