// The skinned button's five looks, as the state a paint is given: the
// identity test paints each of them, and the picture of the looks shows them.
#pragma once

#include <windows.h>

struct ButtonLook {
    const char* name;
    BOOL bHover, bPressed, bEnabled;
    bool bFocused;
};

inline constexpr ButtonLook kButtonLooks[] = {
    {"normal", FALSE, FALSE, TRUE, false},  {"hover", TRUE, FALSE, TRUE, false},
    {"pressed", FALSE, TRUE, TRUE, false},  {"disabled", FALSE, FALSE, FALSE, false},
    {"focused", FALSE, FALSE, TRUE, true},
};
