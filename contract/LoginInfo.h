// The host's block of login details, filled at its address by "_GlobalData".
// The module reads four texts from it and nothing else. In this client they
// are the account (szLoginField1), the branch's name (szLoginField2), the
// branch's code (szLoginField3) and the customer's name (szLoginField4);
// the room between them is the host's.
#pragma once

#include <cstddef>

struct LoginInfo {
    char szLoginField1[17];
    char szLoginField2[2423];   // up to offset 2440
    char szLoginField3[21];
    char szLoginField4[355];   // up to the end
};

static_assert(offsetof(LoginInfo, szLoginField1) == 0, "LoginInfo layout");
static_assert(offsetof(LoginInfo, szLoginField2) == 17, "LoginInfo layout");
static_assert(offsetof(LoginInfo, szLoginField3) == 2440, "LoginInfo layout");
static_assert(offsetof(LoginInfo, szLoginField4) == 2461, "LoginInfo layout");
static_assert(sizeof(LoginInfo) == 2816, "LoginInfo size");
