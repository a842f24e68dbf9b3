// The module's block of upgrade information. The host fills it in place at
// its address, so the layout is shared between modules to the byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "afx/String.h"
#include "query/LoginInfo.h"

struct UpdateRecord {
    char reserved0[96];
    char szToolArg2[256];
    char szToolArg3[256];
    char szToolArg4[260];
    char szToolArg5[260];
    char szDisplayText[64];
    char szAnswerField7[64];
    char szAnswerField8[64];
    char szAnswerField9[64];
    char szUpgradeNotes[1024];
    char szUpgradePath[260];
    int32_t iVersionState;
    char reserved2672[4];
    int32_t iToolArg8;
    char szToolArg9[260];
    char szToolArg10[1024];
    char szToolArg11[1048];
    char szLoginField1[80];
    char szLoginField2[80];
    char reserved5172[80];
    char szSystemName[80];
    char szLoginField3[80];
    char szLoginField4[80];
    char reserved5492[1572];
    CString strHostText;
};

static_assert(offsetof(UpdateRecord, szToolArg2) == 96, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szToolArg3) == 352, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szToolArg4) == 608, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szToolArg5) == 868, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szDisplayText) == 1128, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szAnswerField7) == 1192, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szAnswerField8) == 1256, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szAnswerField9) == 1320, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szUpgradeNotes) == 1384, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szUpgradePath) == 2408, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, iVersionState) == 2668, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, iToolArg8) == 2676, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szToolArg9) == 2680, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szToolArg10) == 2940, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szToolArg11) == 3964, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szLoginField1) == 5012, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szLoginField2) == 5092, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szSystemName) == 5252, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szLoginField3) == 5332, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, szLoginField4) == 5412, "UpdateRecord layout");
static_assert(offsetof(UpdateRecord, strHostText) == 7064, "UpdateRecord layout");
static_assert(sizeof(UpdateRecord) == 7068, "UpdateRecord size");

// The name under which this client asks the trading server.
constexpr const char* kSystemName = "halverin";

// Completes the host's fill with four login texts and the system name; each
// copy keeps at most 79 bytes so that the 80-byte fields stay terminated.
void CompleteWithLoginInfo(UpdateRecord& record, const LoginInfo& info);
