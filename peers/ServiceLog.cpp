/*
 * Appends lines to a log file, with one open, write and close for each. The lock serialises
 * threads that share the object and lasts as long as it does, so no append may still be running at
 * destruction.
 */
#include "peers/ServiceLog.h"

#include "base/KernelHandles.h"

ServiceLog::ServiceLog(std::string path) : m_path(std::move(path))
{
    InitializeCriticalSection(&m_lock);
}

ServiceLog::~ServiceLog()
{
    DeleteCriticalSection(&m_lock);
}

bool ServiceLog::AppendLine(const std::string& text)
{
    std::string line = text + "\r\n";
    EnterCriticalSection(&m_lock);
    // Opened for each line, shared with readers: a test may read or remove
    // the file between two controls.
    HANDLE hFile = CreateFileA(m_path.c_str(), FILE_APPEND_DATA,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool bWritten = false;
    // A failed open still goes on to the unlock below; leaving here would block other threads for
    // good.
    if (hFile != INVALID_HANDLE_VALUE) {
        DWORD nWritten = 0;
        bWritten = WriteFile(hFile, line.data(), static_cast<DWORD>(line.size()), &nWritten,
                             nullptr) &&
                   nWritten == line.size();
        CloseHandle(hFile);
    }
    LeaveCriticalSection(&m_lock);
    return bWritten;
}
