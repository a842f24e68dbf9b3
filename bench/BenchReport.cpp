/*
 * Prints a benchmark's Markdown to standard output: a section's heading with the time and the
 * machine, and a table row that sets a module's samples against a limit's. The machine is asked
 * anew for each heading, and a processor or Wine that gives no answer becomes a fixed phrase. The
 * two printing functions share no state, so neither needs the other to have run.
 */
#include "bench/BenchReport.h"

#include <windows.h>

#include <cpuid.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/BenchClock.h"

namespace {

// The processor's own name for itself, without the padding.
std::string ProcessorName()
{
    unsigned int regs[12] = {};
    // The name takes three extended leaves of 16 bytes each, 48 in all, so the highest leaf must
    // reach 0x80000004 before they are read.
    unsigned int nTop = __get_cpuid_max(0x80000000u, nullptr);
    if (nTop < 0x80000004u)
        return "an unnamed processor";
    for (unsigned int i = 0; i < 3; ++i)
        __get_cpuid(0x80000002u + i, &regs[4 * i], &regs[4 * i + 1], &regs[4 * i + 2],
                    &regs[4 * i + 3]);
    // The extra zero byte ends the string even when the name fills all 48.
    char szName[sizeof regs + 1] = {};
    std::memcpy(szName, regs, sizeof regs);
    std::string name = szName;
    const size_t nFirst = name.find_first_not_of(' ');
    const size_t nLast = name.find_last_not_of(' ');
    if (nFirst == std::string::npos)
        return "an unnamed processor";
    return name.substr(nFirst, nLast - nFirst + 1);
}

std::string WineVersion()
{
    using VersionProc = const char*(CDECL*)();
    HMODULE hNtdll = GetModuleHandleA("ntdll.dll");
    auto pfn = hNtdll ? reinterpret_cast<VersionProc>(
                            reinterpret_cast<void*>(GetProcAddress(hNtdll, "wine_get_version")))
                      : nullptr;
    return pfn ? std::string("Wine ") + pfn() : "not Wine";
}

}   // namespace

void PrintSectionHead(const char* pszName, const char* pszAbout)
{
    SYSTEMTIME now = {};
    GetSystemTime(&now);
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    std::printf("## %s\n\n%s\n\nMeasured %04u-%02u-%02u %02u:%02u UTC on %s, %lu processors, %s "
                "(32-bit).\n\n",
                pszName, pszAbout, now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                ProcessorName().c_str(), static_cast<unsigned long>(system.dwNumberOfProcessors),
                WineVersion().c_str());
}

void PrintPathRow(const char* pszPath, const Samples& module, const char* pszLimit,
                  const Samples& limit, int nDigits, const char* pszGoal)
{
    constexpr double kMostRatio = 1.2;
    // The goal is judged on the unrounded ratio: 1.204 prints as 1.20 and is still not met. A goal
    // passed in is printed as it stands, without this test.
    const double dRatio = module.Median() / limit.Median();
    if (!pszGoal)
        pszGoal = dRatio <= kMostRatio ? "at most 1.2: met" : "at most 1.2: **not met**";
    std::printf("path-row: | %s | %.*f (%.*f) | %s: %.*f (%.*f) | **%.2f** (%.2f) | %s |\n",
                pszPath, nDigits, module.Median(), nDigits, module.Min(), pszLimit, nDigits,
                limit.Median(), nDigits, limit.Min(), dRatio, module.Min() / limit.Min(), pszGoal);
}
