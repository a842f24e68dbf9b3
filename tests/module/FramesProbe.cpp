// A DLL linked with the module's start file (module/FrameRegistration.c),
// for FrameRegistrationTest: its throws must reach its own catches, as the
// module's must, through frames of its own and of the C++ runtime it links
// in.
#include <windows.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

// Frames of its own between the throw and the catch, none of them inlined.
__attribute__((noinline)) void ThrowFrom(int nDepth)
{
    if (nDepth > 0) {
        ThrowFrom(nDepth - 1);
        return;
    }
    throw std::bad_alloc();
}

}   // namespace

// 2 when the throw through nDepth frames of the DLL reached its catch.
extern "C" __declspec(dllexport) int ProbeThrowThroughFrames(int nDepth)
{
    try {
        ThrowFrom(nDepth);
        return 1;
    } catch (const std::bad_alloc&) {
        return 2;
    }
}

// 2 when the C++ runtime's own throw (std::string::at, out of range)
// reached the DLL's catch.
extern "C" __declspec(dllexport) int ProbeThrowFromRuntime()
{
    try {
        std::string text("x");
        return text.at(static_cast<size_t>(GetTickCount() % 2 + 5)) == 'x' ? 1 : 0;
    } catch (const std::out_of_range&) {
        return 2;
    }
}
