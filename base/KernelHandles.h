// Holders that give back a kernel object, a service handle, a mapped view or
// a mutex's ownership when they go out of scope, on every path.
#pragma once

#include <windows.h>

template <typename H, auto Close>
class ScopedResource {
public:
    ScopedResource() = default;
    explicit ScopedResource(H h) : m_h(h) {}
    ~ScopedResource() { Reset(); }
    ScopedResource(const ScopedResource&) = delete;
    ScopedResource& operator=(const ScopedResource&) = delete;

    void Reset(H h = nullptr)
    {
        if (m_h)
            Close(m_h);
        m_h = h;
    }
    H Get() const { return m_h; }
    explicit operator bool() const { return m_h != nullptr; }

private:
    H m_h = nullptr;
};

// Kernel objects whose creators answer null on failure (not
// INVALID_HANDLE_VALUE): mutexes, events, mappings, processes, threads.
using ScopedHandle = ScopedResource<HANDLE, CloseHandle>;
using ScopedServiceHandle = ScopedResource<SC_HANDLE, CloseServiceHandle>;
using ScopedView = ScopedResource<void*, UnmapViewOfFile>;

// Files, whose creator answers INVALID_HANDLE_VALUE on failure.
class ScopedFile {
public:
    explicit ScopedFile(HANDLE hFile) : m_hFile(hFile) {}
    ~ScopedFile()
    {
        if (IsOpen())
            CloseHandle(m_hFile);
    }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;

    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_hFile; }

private:
    HANDLE m_hFile;
};

// Waits a bounded time for a mutex and releases it only if the wait got it.
// An abandoned mutex is ours as much as a released one.
class MutexHold {
public:
    MutexHold(HANDLE hMutex, DWORD dwMilliseconds)
        : m_hMutex(hMutex), m_dwWait(WaitForSingleObject(hMutex, dwMilliseconds))
    {
    }
    ~MutexHold()
    {
        if (Acquired())
            ReleaseMutex(m_hMutex);
    }
    MutexHold(const MutexHold&) = delete;
    MutexHold& operator=(const MutexHold&) = delete;

    bool Acquired() const { return m_dwWait == WAIT_OBJECT_0 || m_dwWait == WAIT_ABANDONED; }
    bool TimedOut() const { return m_dwWait == WAIT_TIMEOUT; }

private:
    HANDLE m_hMutex;
    DWORD m_dwWait;
};
