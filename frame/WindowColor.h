#pragma once

#include <windows.h>

class CxDialog;

// The host's colour for the module's window. The notice keeps its own
// look, so the colour changes nothing.
void ApplyWindowColor(CxDialog* pWnd, COLORREF crColor);
