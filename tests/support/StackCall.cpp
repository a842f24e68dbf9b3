#include "tests/support/StackCall.h"

int BytesLeftByCall(FARPROC pfn, const uint32_t* pArgs, int nArgs, uint32_t* pResult)
{
    int nLeft;
    uint32_t nValue = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pfn));
    asm volatile("movl %%esp, %%edi\n\t"
                 "jecxz 2f\n"
                 "1:\n\t"
                 "pushl -4(%%esi,%%ecx,4)\n\t"
                 "loop 1b\n"
                 "2:\n\t"
                 "call *%%eax\n\t"
                 "movl %%edi, %%ecx\n\t"
                 "subl %%esp, %%ecx\n\t"
                 "movl %%edi, %%esp\n\t"
                 : "=&c"(nLeft), "+a"(nValue)
                 : "S"(pArgs), "0"(nArgs)
                 : "edx", "edi", "memory", "cc");
    if (pResult)
        *pResult = nValue;
    return nLeft;
}
