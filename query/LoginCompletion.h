// The record's completion with the login details, which the notice does at
// each opening: the host's four login texts and the system's name.
#pragma once

#include "contract/LoginInfo.h"
#include "contract/UpdateRecord.h"

// The name under which this client asks the trading server.
constexpr const char* kSystemName = "halverin";

// Completes the host's fill with four login texts and the system name; each
// copy keeps at most 79 bytes so that the 80-byte fields stay terminated.
void CompleteWithLoginInfo(UpdateRecord& record, const LoginInfo& info);

// Asks the host for its login details and completes the record with them.
// A host that fails writes nothing: the block it would have filled starts
// cleared, so no leftover goes to the server.
void CompleteWithHostLogin(UpdateRecord& record);
