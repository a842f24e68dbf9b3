// The host's services as the module uses them: one call over the bus each,
// through the module's own DoDataTransfer, which forwards to the host. Any
// of them may pump messages and so re-enter the module before it returns.
#pragma once

#include <cstdint>

// A block from the host's allocator, or null when the host has none (also
// when it reports success but gives no address).
void* AllocGlobalMemory(int nSize);
// Gives a block back to the host's allocator; the host's result.
int FreeGlobalMemory(void* pBlock);

// The local MAC address text as the host gives it (emptied first, so an
// empty text when the host gives none); returns the buffer.
char* GetLocalMacAddress(char* pszBuffer, int nSize);
// A new request number, or 0 when the host gives none.
int32_t MakeRequestNo();

// The host fills the record at the address in place; the host's result.
int GetLoginInfo(void* pLoginInfo);
int GetUpdateData(void* pUpdateRecord);

// Asks the host's frame to select one of its menu items.
int SelectMenuItem(const char* pszItem);

// Hands a request command to the host's communication module, which sends
// it and hangs the answer lines on it; 0 with the host's text on failure.
int DoFunction(void* pCommand, char* pszError, int nErrorSize);
