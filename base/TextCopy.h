// Copying a text into a fixed-width field of a shared record.
#pragma once

#include <cstddef>
#include <cstring>

// At most nWidth - 1 bytes of the text (bytes, not characters), the rest of
// the field zero, so the field is always null-terminated within its width. A null text
// leaves the field empty.
inline void CopyCut(char* pDest, size_t nWidth, const char* pszSource)
{
    if (!pDest || nWidth == 0)
        return;
    size_t nLength = pszSource ? strnlen(pszSource, nWidth - 1) : 0;
    if (nLength)
        std::memcpy(pDest, pszSource, nLength);
    std::memset(pDest + nLength, 0, nWidth - nLength);
}

template <size_t N>
void CopyCut(char (&field)[N], const char* pszSource)
{
    CopyCut(field, N, pszSource);
}
