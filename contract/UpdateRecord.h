// The module's block of upgrade information. The host fills it in place at
// its address, so the layout is shared between modules to the byte: every
// text is zero-terminated GBK inside its width, numbers are little-endian.
//
// The positional names are the shared record's own. The module passes the
// tool's arguments on unread, so their meaning is the host's and the tool's;
// what each field holds in this client (as the shipped scenarios fill it):
//   szToolArg2, szToolArg3   the upgrade server's address and port
//   szToolArg4, szToolArg5   the client's folder and its backup folder
//   iToolArg8                a number for the tool (1), passed by value
//   szToolArg9               the client's executable
//   szToolArg10              the client's files, ";"-separated
//   szToolArg11              the running version, for the tool
//   szDisplayText            the running version, as the notice shows it
//   szAnswerField7/8/9       the new version, its date and its package size
//                            (answer fields 7, 8 and 9 of request 3001)
//   szUpgradeNotes           the new version's notes (answer field 14)
//   szUpgradePath            where the new version's package lies
//   szLoginField1/2/3/4      the account, the branch's name, the branch's
//                            code and the customer's name (from LoginInfo)
//   szSystemName             the name the client asks the server under
#pragma once

#include <cstddef>
#include <cstdint>

#include "afx/String.h"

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
    int32_t iVersionState;   // see contract/VersionState.h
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
