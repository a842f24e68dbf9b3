// StackSmashHost.exe loop|memset <bytes>: calls StackSmash.dll's fill of a
// 16-byte array with that many bytes. Exit codes: 0 the call returned,
// 2 bad arguments, 3 no StackSmash.dll; an overrun ends the process with
// the status of a stack buffer overrun.
#include <windows.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    HMODULE hLibrary = LoadLibraryA("StackSmash.dll");
    if (!hLibrary)
        return 3;
    const char* pszExport = std::strcmp(argv[1], "loop") == 0     ? "FillByLoop"
                            : std::strcmp(argv[1], "memset") == 0 ? "FillByMemset"
                                                                  : nullptr;
    auto pfnFill = pszExport ? reinterpret_cast<int (*)(int)>(
                                   reinterpret_cast<void*>(GetProcAddress(hLibrary, pszExport)))
                             : nullptr;
    if (!pfnFill)
        return 2;
    pfnFill(std::atoi(argv[2]));
    FreeLibrary(hLibrary);
    return 0;
}
