/*
 * Reads a number from bus text in one pass: blanks, sign, then digits until another byte.
 */
#include "contract/DecimalText.h"

int32_t ParseDecimal(const char* psz)
{
    if (!psz)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(psz);
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-') {
        bNegative = *p == '-';
        ++p;
    }
    // Unsigned, so that overflow wraps: "4294967295" comes back as -1.
    uint32_t nValue = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        nValue = nValue * 10u + static_cast<uint32_t>(*p - '0');
    if (bNegative)
        nValue = 0u - nValue;
    return static_cast<int32_t>(nValue);
}
