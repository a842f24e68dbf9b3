// Work for whatever loop pumps this thread's queue next: each call is
// posted as a message to a window of its own and runs when that message is
// dispatched, inside a tool's loop or a host's service as much as in the
// test's own pump.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>

class PostedCalls {
public:
    PostedCalls();
    ~PostedCalls();
    PostedCalls(const PostedCalls&) = delete;
    PostedCalls& operator=(const PostedCalls&) = delete;

    void Post(std::function<void()> call);
    // Calls posted and not yet run.
    size_t Waiting() const { return m_calls.size(); }

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;
    std::deque<std::function<void()>> m_calls;
};
