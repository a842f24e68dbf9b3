/* The benchmarks' reference DLL: the module's imports (SameImports.c,
   written by bench/same-imports.sh) and nothing else. No runtime is linked
   in and nothing runs at load; the link answers the module's key, which is
   all a host sees of it. */
#include <windows.h>

BOOL WINAPI SameImportsEntry(HINSTANCE hInstance, DWORD dwReason, LPVOID pReserved)
{
    (void)hInstance;
    (void)dwReason;
    (void)pReserved;
    return TRUE;
}

static int SameText(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

int WINAPI DoDataTransfer(const char* pszModule, const char* pszFunction, void* pParams,
                          char* pReply, int nValue, char* pszError, int nErrorSize)
{
    const char* pszKey = "_Ostvane";
    (void)pszModule;
    (void)pParams;
    (void)nValue;
    (void)pszError;
    (void)nErrorSize;
    if (!pszFunction || !SameText(pszFunction, "_CreateDllLink"))
        return 0;
    if (pReply) {
        while ((*pReply++ = *pszKey++) != '\0') {
        }
    }
    return 1;
}

int WINAPI SADoDataTransfer(const char* pszModule, const char* pszFunction, void* pParams,
                            char* pReply, int nValue, char* pszError, int nErrorSize)
{
    return DoDataTransfer(pszModule, pszFunction, pParams, pReply, nValue, pszError, nErrorSize);
}
