// The stack protector's guard and its failure, for a DLL that a host loads.
//
// Compiled with -fstack-protector-strong, every function with a local array
// or a local whose address escapes keeps a copy of __stack_chk_guard beside
// its return address and calls __stack_chk_fail when the copy has changed
// on the way out; _FORTIFY_SOURCE's checked copies call __chk_fail when they
// would write past the end of an object. The toolchain's own library for
// them seeds the guard from a cryptographic provider, which loads another
// DLL from inside the loader's call of the DLL's entry point; here the
// guard is seeded, in that same call, from what the platform's own compiler
// mixes into its security cookie: the time, the process and thread ids, the
// tick count, the performance counter and the stack's address. Defined
// here, these names keep the toolchain's library out of the link.
//
// A broken guard means an overwritten stack: nothing on it can be trusted,
// so the process ends at once, with the status Windows gives a stack buffer
// overrun, and no handler runs.
#include <windows.h>

#include <cstdint>

// The runtime's own names, which the compiler's checks call.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
// Any value but the one a fresh image holds until the seeding.
uintptr_t __stack_chk_guard = 0x2B992DDF;

[[noreturn]] void __stack_chk_fail()
{
    TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
    for (;;) {
    }
}

// [[noreturn]] belongs on a function's first declaration only, and the
// runtime's header has declared this one already, with the GNU attribute.
__attribute__((noreturn)) void __chk_fail()
{
    TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
    for (;;) {
    }
}
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

// Runs while the image is initialised, before any code of the DLL that the
// guard protects; it is not protected itself, since the guard changes
// under it.
__attribute__((constructor, no_stack_protector)) void SeedStackGuard()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    uintptr_t seed = now.dwLowDateTime ^ now.dwHighDateTime;
    seed ^= GetCurrentProcessId();
    seed ^= GetCurrentThreadId() << 8;
    seed ^= GetTickCount() << 16;
    seed ^= counter.LowPart ^ static_cast<uintptr_t>(counter.HighPart);
    seed ^= reinterpret_cast<uintptr_t>(&seed);
    // A guard of zero would match a zeroed stack.
    if (seed == 0 || seed == __stack_chk_guard)
        seed ^= 0x4A5F39B1;
    __stack_chk_guard = seed;
}

}   // namespace
