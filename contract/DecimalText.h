// Numbers and record addresses travel across the bus as decimal text.
#pragma once

#include <cstdint>

// Leading blanks, an optional sign, digits up to the first other byte; 0 for
// null or a text without digits. Wraps modulo 2^32 as a 32-bit value does.
int32_t ParseDecimal(const char* psz);

// A 32-bit address as the number AddLong sends for it (negative above 2 GB).
inline long AddressValue(const void* p)
{
    return static_cast<long>(reinterpret_cast<uintptr_t>(p));
}

// A 32-bit address sent as AddLong writes it (negative above 2 GB).
template <typename T>
T* ParseAddress(const char* psz)
{
    return reinterpret_cast<T*>(static_cast<uintptr_t>(static_cast<uint32_t>(ParseDecimal(psz))));
}
