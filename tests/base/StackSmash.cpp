// A DLL built as the project's DLLs are (the stack protector, the checked
// string functions, the guard of base/StackGuard.cpp) with two ways to
// write past the end of a local array of 16 bytes, and a look at its guard.
#include <windows.h>

#include <cstdint>
#include <cstring>

extern "C" uintptr_t __stack_chk_guard;

extern "C" __declspec(dllexport) uintptr_t StackGuardValue()
{
    return __stack_chk_guard;
}

// Byte by byte: the stack protector sees the guard broken on the way out.
extern "C" __declspec(dllexport) int FillByLoop(int nBytes)
{
    volatile char buffer[16];
    for (int i = 0; i < nBytes; ++i)
        buffer[i] = 'x';
    return buffer[0];
}

// With memset, whose checked form knows the array's size.
extern "C" __declspec(dllexport) int FillByMemset(int nBytes)
{
    char buffer[16];
    std::memset(buffer, 'x', static_cast<size_t>(nBytes));
    return static_cast<volatile char*>(buffer)[0];
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
