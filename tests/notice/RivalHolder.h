// Another process that holds the upgrade service's mutex (MutexHolder.exe).
#pragma once

#include <string>

#include "base/KernelHandles.h"
#include "tests/notice/ChildProcess.h"

class RivalHolder {
public:
    RivalHolder();
    ~RivalHolder();   // lets go of the mutex if still held
    RivalHolder(const RivalHolder&) = delete;
    RivalHolder& operator=(const RivalHolder&) = delete;

    // Takes the mutex and keeps it; true once it holds it.
    bool Hold();
    // Takes the mutex and ends without releasing it; true once it has ended.
    bool Abandon();
    // Lets go; true when the holder still owned the mutex exactly once, as
    // it left it.
    bool ReleaseUntouched();

private:
    bool Launch(const char* pszMode);

    std::string m_heldName;
    std::string m_releaseName;
    ScopedHandle m_held;
    ScopedHandle m_release;
    ChildProcess m_child;
    bool m_bHolding = false;
};
