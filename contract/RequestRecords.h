// A request to the trading server and its lines, in host memory. Both
// records cross to the host's communication module by address, and every
// item on either chain comes from the host's allocator.
//
// The numbered words, texts and the flag are settings for the host's
// communication module, which the module only sets: the version query
// gives nCmdWord1 0 and nCmdWord2 2, empty texts, wCmdFlag and nCmdWord3 0;
// each of its request lines has nItemWord1 and nItemWord2 1 and nItemFlag 1.
// The simulated host reads only the chains, and gives its answer lines
// nItemWord1 and nItemWord2 1 as well.
#pragma once

#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 4, "the request records hold 32-bit links");

// One line of a request or of its answer, on a doubly linked chain.
struct RequestItem {
    int32_t nItemWord1;
    int32_t nItemWord2;
    int32_t nItemWord3;
    int32_t nItemFlag;   // 1 when added with a zero switch
    RequestItem* pPrev;
    RequestItem* pNext;
    char szText[1024];
};

static_assert(offsetof(RequestItem, nItemWord1) == 0, "RequestItem layout");
static_assert(offsetof(RequestItem, nItemWord2) == 4, "RequestItem layout");
static_assert(offsetof(RequestItem, nItemWord3) == 8, "RequestItem layout");
static_assert(offsetof(RequestItem, nItemFlag) == 12, "RequestItem layout");
static_assert(offsetof(RequestItem, pPrev) == 16, "RequestItem layout");
static_assert(offsetof(RequestItem, pNext) == 20, "RequestItem layout");
static_assert(offsetof(RequestItem, szText) == 24, "RequestItem layout");
static_assert(sizeof(RequestItem) == 1048, "RequestItem size");

struct RequestCommand {
    int32_t nCmdWord1;
    int32_t nCmdWord2;
    char reserved8[1032];
    RequestItem* pRequest;   // the module's lines, in the order added
    RequestItem* pAnswer;    // the host's answer lines
    char reserved1048[12];
    char szCmdText1[64];
    char szCmdText2[64];
    uint16_t wCmdFlag;
    char reserved1190[6];
    int32_t nRequestCount;
    char reserved1200[4];
    int32_t nCmdWord3;
    char szDescription[64];
    char reserved1272[256];
};

static_assert(offsetof(RequestCommand, nCmdWord1) == 0, "RequestCommand layout");
static_assert(offsetof(RequestCommand, nCmdWord2) == 4, "RequestCommand layout");
static_assert(offsetof(RequestCommand, pRequest) == 1040, "RequestCommand layout");
static_assert(offsetof(RequestCommand, pAnswer) == 1044, "RequestCommand layout");
static_assert(offsetof(RequestCommand, szCmdText1) == 1060, "RequestCommand layout");
static_assert(offsetof(RequestCommand, szCmdText2) == 1124, "RequestCommand layout");
static_assert(offsetof(RequestCommand, wCmdFlag) == 1188, "RequestCommand layout");
static_assert(offsetof(RequestCommand, nRequestCount) == 1196, "RequestCommand layout");
static_assert(offsetof(RequestCommand, nCmdWord3) == 1204, "RequestCommand layout");
static_assert(offsetof(RequestCommand, szDescription) == 1208, "RequestCommand layout");
static_assert(sizeof(RequestCommand) == 1528, "RequestCommand size");
