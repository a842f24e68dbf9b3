#include "tests/support/ProcessCounters.h"

#include <windows.h>

#include <cstdio>

#include "tests/afx/WindowTestKit.h"
#include "tests/support/HandleCount.h"

namespace {

BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    if (dwProcess == GetCurrentProcessId()) {
        ++*reinterpret_cast<int*>(lParam);
        // This call reaches deeper descendants by itself, so CountChild need not recurse.
        EnumChildWindows(hWnd, CountChild, lParam);
    }
    return TRUE;
}

int CountWindows()
{
    int n = 0;
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&n));
    // EnumWindows leaves out message-only windows; these are walked by passing the last one found
    // as the place to go on from.
    for (HWND h = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); h;
         h = FindWindowExA(HWND_MESSAGE, h, nullptr, nullptr))
        CountTopLevel(h, reinterpret_cast<LPARAM>(&n));
    return n;
}

size_t CommittedBytes()
{
    size_t nBytes = 0;
    MEMORY_BASIC_INFORMATION info;
    const char* p = nullptr;
    while (VirtualQuery(p, &info, sizeof info) == sizeof info) {
        if (info.State == MEM_COMMIT)
            nBytes += info.RegionSize;
        const char* pNext = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        // An end address that wraps round to a low one would otherwise start the walk again.
        if (pNext <= p)
            break;
        p = pNext;
    }
    return nBytes;
}

size_t HeapBytes()
{
    HANDLE heaps[256];
    DWORD nHeaps = GetProcessHeaps(256, heaps);
    size_t nBytes = 0;
    for (DWORD i = 0; i < nHeaps && i < 256; ++i) {
        if (!HeapLock(heaps[i]))
            continue;
        // A zeroed entry makes HeapWalk start at the heap's beginning.
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                nBytes += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return nBytes;
}

unsigned FirstFreeTls()
{
    // The index is given back at once, so the probe does not change what it measures.
    DWORD dwIndex = TlsAlloc();
    if (dwIndex != TLS_OUT_OF_INDEXES)
        TlsFree(dwIndex);
    return dwIndex;
}

std::string Line(const char* pszName, long long nGrowth, int nCycles)
{
    char szLine[160];
    // A growth of 30 over 20 cycles reads +30 (+1.5 a cycle); with zero cycles the average is put
    // at 0.0 instead of dividing.
    std::snprintf(szLine, sizeof szLine, "%-14s %+lld (%+.1f a cycle)\n", pszName, nGrowth,
                  nCycles ? static_cast<double>(nGrowth) / nCycles : 0.0);
    return szLine;
}

}   // namespace

ProcessCounters CountProcess()
{
    ProcessCounters counters;
    counters.nGdiObjects = LiveGdiObjects();
    counters.nWindows = CountWindows();
    counters.nHandles = CountOwnHandles();
    counters.nCommitted = CommittedBytes();
    counters.nHeapBytes = HeapBytes();
    counters.nFirstFreeTls = FirstFreeTls();
    return counters;
}

std::string DescribeGrowth(const ProcessCounters& a, const ProcessCounters& b, int nCycles)
{
    auto d = [](size_t x, size_t y) {
        return static_cast<long long>(y) - static_cast<long long>(x);
    };
    return Line("GDI objects", b.nGdiObjects - a.nGdiObjects, nCycles) +
           Line("windows", b.nWindows - a.nWindows, nCycles) +
           Line("handles", b.nHandles - a.nHandles, nCycles) +
           Line("committed", d(a.nCommitted, b.nCommitted), nCycles) +
           Line("heap bytes", d(a.nHeapBytes, b.nHeapBytes), nCycles) +
           Line("first free TLS", static_cast<long long>(b.nFirstFreeTls) - a.nFirstFreeTls,
                nCycles);
}
