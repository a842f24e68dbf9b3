// The host's two entry points, received through "_CreateDllLink".
#pragma once

#include <cstddef>

#include "contract/BusEntry.h"

struct HostLink {
    long nLinkValue;                        // first link text; kept, never read
    DataTransferProc pfnDoDataTransfer;     // null until linked
    DataTransferProc pfnSADoDataTransfer;   // null until linked
    char szLinkText[260];                   // fourth link text; kept, never read
};

static_assert(offsetof(HostLink, nLinkValue) == 0, "HostLink layout");
static_assert(offsetof(HostLink, pfnDoDataTransfer) == 4, "HostLink layout");
static_assert(offsetof(HostLink, pfnSADoDataTransfer) == 8, "HostLink layout");
static_assert(offsetof(HostLink, szLinkText) == 12, "HostLink layout");
static_assert(sizeof(HostLink) == 272, "HostLink size");

// The module's one link record, zero until the host links the module.
HostLink& ModuleHostLink();
