// The module's side of the update record: the shared layout, and the
// completion with the login details that the notice does at each opening.
#pragma once

#include "contract/LoginInfo.h"
#include "contract/UpdateRecord.h"

// The name under which this client asks the trading server.
constexpr const char* kSystemName = "halverin";

// Completes the host's fill with four login texts and the system name; each
// copy keeps at most 79 bytes so that the 80-byte fields stay terminated.
void CompleteWithLoginInfo(UpdateRecord& record, const LoginInfo& info);
