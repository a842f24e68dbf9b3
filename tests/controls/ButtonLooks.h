// The skinned button's five looks, as the state a paint is given: the
// identity test paints each of them, and the picture of the looks shows them.
#pragma once

#include <windows.h>

#include "controls/CxButton.h"

struct ButtonLook {
    const char* name;
    BOOL bHover, bPressed, bEnabled;
    bool bFocused;
};

inline constexpr ButtonLook kButtonLooks[] = {
    {"normal", FALSE, FALSE, TRUE, false}, {"hover", TRUE, FALSE, TRUE, false},
    {"pressed", FALSE, TRUE, TRUE, false}, {"disabled", FALSE, FALSE, FALSE, false},
    {"focused", FALSE, FALSE, TRUE, true},
};

// Puts the button into the look: its hover and pressed state, enabled or
// not, and the focus on it or on the other window.
inline void ApplyButtonLook(CxButton& button, const ButtonLook& look, CWnd& elsewhere)
{
    button.m_bHover = look.bHover;
    button.m_bPressed = look.bPressed;
    button.EnableWindow(look.bEnabled);
    if (look.bFocused)
        button.SetFocus();
    else
        elsewhere.SetFocus();
}
