/*
 * Accepts the window and the colour and does nothing with either.
 */
#include "frame/WindowColor.h"

void ApplyWindowColor(CxDialog*, COLORREF) {}
