/*
 * Finds a window's DPI from the first source that answers: the per-window call looked up at run
 * time, then the screen's vertical DPI, then the base figure.
 */
#include "controls/WindowDpi.h"

DpiForWindowProc SystemDpiForWindow()
{
    HMODULE hUser = ::GetModuleHandleA("user32.dll");
    if (!hUser)
        return nullptr;
    // Going through void* avoids compiler warnings about casting between unlike function types.
    return reinterpret_cast<DpiForWindowProc>(
        reinterpret_cast<void*>(::GetProcAddress(hUser, "GetDpiForWindow")));
}

UINT WindowDpi(HWND hWnd)
{
    return WindowDpi(hWnd, SystemDpiForWindow());
}

UINT WindowDpi(HWND hWnd, DpiForWindowProc pfnDpiForWindow)
{
    // 0: no such window, or one of another process.
    if (pfnDpiForWindow && hWnd) {
        if (UINT nDpi = pfnDpiForWindow(hWnd))
            return nDpi;
    }
    HDC hScreen = ::GetDC(nullptr);
    if (!hScreen)
        return kBaseDpi;
    int nDpi = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    return nDpi > 0 ? static_cast<UINT>(nDpi) : kBaseDpi;
}
