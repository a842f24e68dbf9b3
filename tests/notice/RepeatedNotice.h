// The notice called many times in a row, with the handles this process
// holds counted before and after.
#pragma once

#include <windows.h>

#include <string>

struct RepeatedNotice {
    int nResult = -1;        // of the last call
    std::string text;        // what the last call left in its error buffer
    int nHandleGrowth = 0;   // handles held after the calls minus before
    bool bCounted = false;   // false: the handle table could not be read
};

// One call first, so that what the system sets up once per process is not
// counted; then nCalls counted calls.
RepeatedNotice RepeatNotice(int nCalls, DWORD dwProcessId = GetCurrentProcessId());
