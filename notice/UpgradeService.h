// Telling the local upgrade service that a client process is going away.
#pragma once

#include <windows.h>

// How long a client waits for another to finish its notice. The wait runs
// under the loader lock at unload: a holder that never releases the mutex
// must not hang the client's exit.
constexpr DWORD kUpgradeServiceMutexWait = 5000;

// Writes the process id into the shared message under the named mutex and
// wakes the service with its control. 1 when the service accepted the
// control; 0 with a text in the error buffer otherwise.
int NotifyUpgradeService(DWORD dwProcessId, char* pszError, int nErrorSize);

// Sends a control code to the service: 1 when it accepted it; 0 with a text
// in the error buffer when the service is missing, stopped or refused it.
int ControlUpgradeService(DWORD dwControl, char* pszError, int nErrorSize);
