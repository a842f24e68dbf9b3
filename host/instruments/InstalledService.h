// The upgrade service stand-in, installed with the service manager for one
// test or one run of the host and removed again afterwards, with a log file
// of its own.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "base/KernelHandles.h"

struct ServiceOptions {
    bool bOwnMapping = false;   // the service creates the mapping at start
    bool bIgnoreStop = false;   // the service takes a stop and goes on running
    // The log file, kept when the service goes; empty: a fresh one under the
    // temporary directory, removed with the service.
    std::string logPath;
};

// The service that creates the mapping at start, before any client.
inline ServiceOptions OwningTheMapping()
{
    ServiceOptions options;
    options.bOwnMapping = true;
    return options;
}

// One line of the service's log, as the service writes it.
struct ServiceLogEntry {
    DWORD dwControl = 0;
    bool bHadMessage = false;   // false: no mapping was there to read
    unsigned nCode = 0;
    DWORD dwProcessId = 0;
    bool bReservedZero = false;
};

// Reads a whole line; false for anything that is not exactly one entry.
bool ParseServiceLogLine(const std::string& line, ServiceLogEntry& entry);

// Stops and deletes any "_UpgradeService" left by an earlier run; true when
// none is installed afterwards.
bool RemoveUpgradeService();

class InstalledService {
public:
    explicit InstalledService(ServiceOptions options = {});
    ~InstalledService();
    InstalledService(const InstalledService&) = delete;
    InstalledService& operator=(const InstalledService&) = delete;

    bool IsInstalled() const { return static_cast<bool>(m_service); }
    // Each waits until the service reports the state it asked for.
    bool Start();
    bool Stop();
    // Sends a stop and returns without waiting for the state.
    bool RequestStop();
    DWORD State() const;

    // The log's lines without their ends; the last line too if unfinished.
    std::vector<std::string> LogLines() const;
    std::vector<ServiceLogEntry> LogEntries() const;   // only the well-formed lines
    const std::string& LogPath() const { return m_logPath; }

private:
    bool WaitForState(DWORD dwState) const;

    std::string m_logPath;
    bool m_bKeepLog;
    ScopedServiceHandle m_manager;
    ScopedServiceHandle m_service;
};
