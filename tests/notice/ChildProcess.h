// A program from beside the test executable, run as a child process.
#pragma once

#include <windows.h>

#include <string>

#include "base/KernelHandles.h"

class ChildProcess {
public:
    // Starts "<exe directory>\<program> <arguments>"; false when it cannot.
    bool Start(const std::string& program, const std::string& arguments);

    // True when the child ended within the time.
    bool Wait(DWORD dwMilliseconds) const;
    // The exit code, or STILL_ACTIVE.
    DWORD ExitCode() const;
    // From the child's creation to its end, in milliseconds.
    double LifetimeMs() const;

    DWORD Id() const { return m_dwId; }
    HANDLE Handle() const { return m_process.Get(); }

private:
    ScopedHandle m_process;
    DWORD m_dwId = 0;
};
