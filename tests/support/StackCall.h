// Calling an entry point with raw 32-bit arguments, to see whether it takes
// them the way its declaration says.
#pragma once

#include <windows.h>

#include <cstdint>

// Calls the entry with the nArgs values (first argument first) and answers
// how many bytes of them it left on the stack: 0 for a WINAPI entry that
// takes exactly nArgs arguments. Its result lands in *pResult when given.
int BytesLeftByCall(FARPROC pfn, const uint32_t* pArgs, int nArgs, uint32_t* pResult = nullptr);
