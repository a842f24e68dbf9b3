// The one place where a C++ exception stops: every window procedure, hook,
// message-map thunk and exported entry runs its work through it.
//
// Each binary here carries its own copy of the unwinder and knows only its
// own frames: an exception cannot travel through the system's frames (the
// message dispatch, a hook chain) nor through another binary's, and ends
// the process where it is thrown if nothing in the same binary catches it
// on the way. So it is caught at the last frame of the binary that threw it.
#pragma once

// Answers body(); when body() throws anything, answers fallback() instead.
// The fallback must not throw: it is what the caller gets in place of the
// work (a default processing, a refusal, a failure result).
template <typename Body, typename Fallback>
auto AfxCallGuarded(Body&& body, Fallback&& fallback) noexcept -> decltype(body())
{
    try {
        return body();
    } catch (...) {
    }
    return fallback();
}
