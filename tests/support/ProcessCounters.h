// What this process holds, counted from the outside of the documented
// counters (under Wine GetGuiResources, GetProcessHandleCount and the
// process memory counters answer 0): for tests that a repeated piece of
// work leaves nothing behind.
#pragma once

#include <cstddef>
#include <string>

struct ProcessCounters {
    int nGdiObjects = 0;          // from the process's GDI handle table
    int nWindows = 0;             // this process's windows, children and message-only ones too
    int nHandles = 0;             // kernel handles, from the system's handle table
    size_t nCommitted = 0;        // committed bytes of the address space
    size_t nHeapBytes = 0;        // bytes in use in every heap of the process
    unsigned nFirstFreeTls = 0;   // the lowest free TLS index
};

ProcessCounters CountProcess();

// b minus a, one line per counter, for messages.
std::string DescribeGrowth(const ProcessCounters& a, const ProcessCounters& b, int nCycles);
