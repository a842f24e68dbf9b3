// Whether a mutex is free, asked from a thread of its own: the asking
// thread's ownership does not count, and a free mutex is left free.
#pragma once

#include <windows.h>

#include "base/KernelHandles.h"

// WAIT_OBJECT_0 when free, WAIT_ABANDONED when its owner ended without
// releasing it, WAIT_TIMEOUT when someone holds it.
DWORD ProbeMutex(HANDLE hMutex);

// This process's own handle to the upgrade service's mutex, which keeps it
// in existence for probing (null when the name is taken by another kind).
ScopedHandle WatchUpgradeServiceMutex();
