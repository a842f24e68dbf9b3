// The library's process-wide state. It lives in the library's DLL, so the
// host and every module loaded into the process share it.
#pragma once

#include <windows.h>

struct CRuntimeClass;
class CDynLinkLibrary;
class CWinApp;

struct AfxProcessState {
    SRWLOCK lock;
    // Classes entered by static initialisation and not yet taken over by an
    // extension library: the library's own, the executable's, and those of
    // a module whose start has not yet run.
    CRuntimeClass* pPendingClasses;
    // The chain of extension libraries, searched for classes and resources.
    CDynLinkLibrary* pFirstLibrary;
    // Where resources are looked for first; null means the executable.
    HINSTANCE hResource;
    // The process's application object, while it lives.
    CWinApp* pApp;
};

AfxProcessState& AfxGetProcessState();

class AfxStateLock {
public:
    AfxStateLock() : m_state(AfxGetProcessState()) { AcquireSRWLockExclusive(&m_state.lock); }
    ~AfxStateLock() { ReleaseSRWLockExclusive(&m_state.lock); }
    AfxStateLock(const AfxStateLock&) = delete;
    AfxStateLock& operator=(const AfxStateLock&) = delete;

    AfxProcessState* operator->() const { return &m_state; }

private:
    AfxProcessState& m_state;
};

// The module whose image holds the given address, or null.
HMODULE AfxModuleOfAddress(const void* p);
