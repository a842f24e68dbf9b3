// Whether a window's font can draw Chinese. Without a Chinese font visible
// to Wine the notice's texts come out as boxes and its layout changes (the
// dialog units follow the substituted font), so a picture made then is
// wrong, not just hard to read.
#pragma once

#include <windows.h>

// True when the window's font (WM_GETFONT, else the system font) has a
// glyph for each of a few common characters of the notice's texts.
bool FontDrawsChinese(HWND hWnd);
