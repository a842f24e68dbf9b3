#include "host/sim/HostDpi.h"

namespace {

template <typename Proc>
Proc UserCall(const char* pszName)
{
    HMODULE hUser = GetModuleHandleA("user32.dll");
    return hUser ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(hUser, pszName)))
                 : nullptr;
}

// The system's DPI_AWARENESS_CONTEXT values.
const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
const HANDLE kPerMonitorAware = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));

}   // namespace

bool DeclareDpiAware()
{
    using SetContextProc = BOOL(WINAPI*)(HANDLE);
    if (auto pfnSetContext = UserCall<SetContextProc>("SetProcessDpiAwarenessContext")) {
        if (pfnSetContext(kPerMonitorAwareV2) || pfnSetContext(kPerMonitorAware))
            return true;
    }
    return SetProcessDPIAware() != FALSE;
}

UINT HostWindowDpi(HWND hWnd)
{
    using DpiForWindowProc = UINT(WINAPI*)(HWND);
    if (hWnd) {
        if (auto pfnDpiForWindow = UserCall<DpiForWindowProc>("GetDpiForWindow")) {
            if (UINT nDpi = pfnDpiForWindow(hWnd))
                return nDpi;
        }
    }
    HDC hScreen = GetDC(nullptr);
    int nDpi = hScreen ? GetDeviceCaps(hScreen, LOGPIXELSY) : 0;
    if (hScreen)
        ReleaseDC(nullptr, hScreen);
    return nDpi > 0 ? static_cast<UINT>(nDpi) : kHostBaseDpi;
}

int DpiPercent(UINT nDpi)
{
    return HostScale(100, nDpi);
}
