// Whether a mutex is free, asked from a thread of its own: the asking
// thread's ownership does not count, and a free mutex is left free.
#pragma once

#include <windows.h>

// WAIT_OBJECT_0 when free, WAIT_ABANDONED when its owner ended without
// releasing it, WAIT_TIMEOUT when someone holds it.
DWORD ProbeMutex(HANDLE hMutex);
