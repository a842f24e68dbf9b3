/*
 * Adds a radial glow to 32-bit pixels in place: GlowShare decides whether and how strongly a pixel
 * is lit, and GlowChannel lightens each channel by that share.
 */
#include "controls/GlowArithmetic.h"

void GlowPixels(DWORD* pPixels, int nWidth, int nHeight, COLORREF crGlow, int x, int y, int nRadius)
{
    const int gR = GetRValue(crGlow);
    const int gG = GetGValue(crGlow);
    const int gB = GetBValue(crGlow);
    const double dRadius = nRadius;
    // Row by row, the order of the memory: each pixel depends on itself only.
    for (int py = 0; py < nHeight; ++py) {
        DWORD* pRow = pPixels + static_cast<size_t>(py) * static_cast<size_t>(nWidth);
        for (int px = 0; px < nWidth; ++px) {
            double t;
            // A radius of 0 or less lights nothing, so the share is never divided by zero.
            if (!GlowShare(x - px, y - py, dRadius, &t))
                continue;
            const DWORD v = pRow[px];
            // COLORREF has red in its low byte, these pixels have it in bits 16 to 23.
            const int r = GlowChannel(gR, static_cast<int>((v >> 16) & 0xFF), t);
            const int g = GlowChannel(gG, static_cast<int>((v >> 8) & 0xFF), t);
            const int b = GlowChannel(gB, static_cast<int>(v & 0xFF), t);
            pRow[px] = (static_cast<DWORD>(r) << 16) | (static_cast<DWORD>(g) << 8) |
                       static_cast<DWORD>(b);
        }
    }
}
