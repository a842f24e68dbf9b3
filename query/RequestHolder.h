// The owner of a request command while the module builds it. All memory of
// a command, the host's answer lines included, goes back to the host's
// allocator.
#pragma once

#include <cstdint>

#include "contract/RequestRecords.h"

class CParamList;

class RequestHolder {
public:
    RequestHolder() = default;
    ~RequestHolder() { Release(); }

    // Frees whatever is held, then holds a new zeroed command with these
    // settings; the two texts keep at most 63 bytes. 0 when the host has no
    // memory (the holder is empty then).
    int Create(int32_t nCmdWord1, int32_t nCmdWord2, const char* pszCmdText1,
               const char* pszCmdText2, uint16_t wCmdFlag, int32_t nCmdWord3);

    // Appends one request line made from the parameters; the request number
    // of the line, or 0 (nothing added) without memory or request number.
    // Only while a command is held.
    int32_t AddRequestItem(const CParamList& params, int32_t nSwitch);

    // Hands the command over; the holder frees it no more.
    RequestCommand* Detach();
    void Release();

    RequestCommand* Command() const { return m_pCommand; }

    static void FreeItemChain(RequestItem* pFirst);
    static void FreeRequestCommand(RequestCommand* pCommand);

private:
    RequestHolder(const RequestHolder&) = delete;
    RequestHolder& operator=(const RequestHolder&) = delete;

    RequestCommand* m_pCommand = nullptr;
};
