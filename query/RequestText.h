// Request lines and answer fields: "|"-separated byte texts, every field
// followed by "|"; inside an answer field the byte 0x01 stands for "|".
#pragma once

#include <cstddef>
#include <cstdint>

class CParamList;

constexpr char kFieldSeparator = '|';
constexpr char kSeparatorSubstitute = '\x01';

// "R|MAC|number|" and then each parameter followed by "|", with a new
// request number and the local MAC address from the host. A line that
// would pass 1023 bytes is truncated there. The destination receives at most
// nSize bytes of it, the rest zero and its last byte always zero. Returns
// the request number (0: the host gave none).
int32_t BuildRequestLine(const CParamList& params, char* pszDest, int nSize);

// The position of the n-th occurrence of the byte, or -1.
int FindNthChar(const char* psz, char ch, int n);

// Field nIndex (from 1) of the text, truncated to nDestSize - 1 bytes, with every
// chReplace turned into chWith. Empty when the field is not followed by a
// separator. Returns the destination.
char* GetField(const char* pszSource, char* pszDest, int nDestSize, char chSeparator, int nIndex,
               char chReplace, char chWith);

// An answer field, read the way every answer is read.
template <size_t N>
char* GetAnswerField(const char* pszAnswer, char (&dest)[N], int nIndex)
{
    return GetField(pszAnswer, dest, static_cast<int>(N), kFieldSeparator, nIndex,
                    kSeparatorSubstitute, kFieldSeparator);
}

// 1 when field 4 of the answer is "Y" or "y"; otherwise 0 with the message
// field (at most 255 bytes of it) in the error buffer.
int CheckAnswer(const char* pszAnswer, char* pszError, int nErrorSize, int nMessageField);
