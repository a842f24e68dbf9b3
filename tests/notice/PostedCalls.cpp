#include "tests/notice/PostedCalls.h"

namespace {
const char kClassName[] = "OstvanePostedCalls";
constexpr UINT kRunCall = WM_APP + 1;
}   // namespace

PostedCalls::PostedCalls()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);   // a second object finds the class there already
    m_hWnd = CreateWindowA(kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                           nullptr);
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

PostedCalls::~PostedCalls()
{
    DestroyWindow(m_hWnd);
}

void PostedCalls::Post(std::function<void()> call)
{
    m_calls.push_back(std::move(call));
    PostMessageA(m_hWnd, kRunCall, 0, 0);
}

LRESULT CALLBACK PostedCalls::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* pSelf = reinterpret_cast<PostedCalls*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (message != kRunCall || !pSelf || pSelf->m_calls.empty())
        return DefWindowProcA(hWnd, message, wParam, lParam);
    // The call leaves the queue before it runs: if it pumps messages itself, the next message
    // finds the next call, not this one again.
    std::function<void()> call = std::move(pSelf->m_calls.front());
    pSelf->m_calls.pop_front();
    call();
    return 0;
}
