// What a client process leaves for the local upgrade service as it goes
// away, and the named objects it passes through. The service reads the same
// layout from this header.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

struct ServiceMessage {
    uint16_t wCode;            // the control code that announces the message
    uint16_t wReserved;        // zero
    uint32_t dwProcessId;      // the client process that is going away
    uint8_t byReserved[900];   // zero
};

static_assert(offsetof(ServiceMessage, wCode) == 0, "ServiceMessage layout");
static_assert(offsetof(ServiceMessage, wReserved) == 2, "ServiceMessage layout");
static_assert(offsetof(ServiceMessage, dwProcessId) == 4, "ServiceMessage layout");
static_assert(offsetof(ServiceMessage, byReserved) == 8, "ServiceMessage layout");
static_assert(sizeof(ServiceMessage) == 908, "ServiceMessage size");

// Plain names, without a namespace prefix: the service and every client of
// the machine's session meet on them.
constexpr const char* kUpgradeServiceName = "_UpgradeService";
constexpr const char* kUpgradeServiceMutexName = "_UpgradeServiceMutex";
constexpr const char* kUpgradeServiceMappingName = "_UpgradeServiceMappingFile";

// A user-defined service control (128 to 255); the message carries it too.
constexpr DWORD kUpgradeServiceControl = 129;
