/*
 * Copies a text into the caller's buffer, cut to fit; null becomes empty.
 */
#include "contract/ErrorText.h"

#include <cstring>

void CopyErrorText(const char* pszText, char* pszBuffer, int nSize)
{
    if (!pszBuffer || nSize <= 0)
        return;
    size_t nLength = pszText ? std::strlen(pszText) : 0;
    // Size 4 leaves room for 3 bytes.
    size_t nRoom = static_cast<size_t>(nSize) - 1;
    if (nLength > nRoom)
        nLength = nRoom;
    if (nLength)
        std::memcpy(pszBuffer, pszText, nLength);
    pszBuffer[nLength] = '\0';
    pszBuffer[nRoom] = '\0';
}
