// The upgrade service stand-in installed and running for one test, and this
// process's own handle to the service's named mutex, which keeps the mutex
// in existence for probing. Both go with the test, on every way out.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "base/KernelHandles.h"
#include "host/instruments/InstalledService.h"

enum class ServiceMutex { kWatched, kLeftAlone };

class RunningServiceTest : public ::testing::Test {
protected:
    // Installs and starts the service, then opens the mutex unless told not
    // to; a failure ends the test.
    void StartService(ServiceOptions options = {}, ServiceMutex mutexUse = ServiceMutex::kWatched);
    // ProbeMutex's answer for the mutex now.
    DWORD MutexState() const;

    std::unique_ptr<InstalledService> service;
    ScopedHandle mutex;
};
