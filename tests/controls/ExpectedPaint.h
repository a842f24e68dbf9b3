// The button's image as its looks are meant to give it, drawn on whatever
// bitmap a DC holds through GDI's own calls, pixel by pixel where the rule
// is per pixel: so each colour is stored as that bitmap's format stores it,
// and the module's paint, its glow done on the pixels in memory, must give
// the same bytes on every format.
#pragma once

#include <windows.h>

#include "tests/controls/ButtonLooks.h"
#include "tests/controls/GlowRule.h"

// The button's initial colours, in every look.
inline constexpr COLORREF kExpectedFace = RGB(212, 208, 200);
inline constexpr COLORREF kExpectedGlow = RGB(242, 238, 230);
inline constexpr COLORREF kExpectedText = RGB(0, 0, 0);

// The glow on the pixels (0, 0) to (w, h) of the DC: each lit one read with
// GetPixel and written with SetPixel. A clip region of the DC holds, as for
// any drawing.
void PaintGlowRule(HDC hDC, int nWidth, int nHeight, COLORREF crGlow, const GlowCircle& circle);

// A one-pixel frame on the outermost pixels inside rc: the top row and the
// left column, each but its last pixel, in crTopLeft; the right column and
// the bottom row in crBottomRight, corners included.
void PaintFrameRule(HDC hDC, const RECT& rc, COLORREF crTopLeft, COLORREF crBottomRight);

// A w x h button of the initial colours in the look, with its text in the
// font, as the layers go: face, glow (enabled looks), frame, text without a
// box, focus frame 3 pixels inside the edge.
void PaintExpectedButton(HDC hDC, int nWidth, int nHeight, const ButtonLook& look,
                         const char* pszText, const LOGFONTA& lf);
