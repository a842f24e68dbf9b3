/*
 * Paints a button into an off-screen bitmap and copies the finished image to the item's DC.
 * ReferenceDrawItem passes that DC to ReferenceDrawButton, which lays down face, glow, frame, text
 * and focus frame in that order. ButtonGlow gives the circle from size and state, and
 * ReferenceGlow lightens the pixels already in the bitmap, so the face colour must be there first.
 */
#include "tests/controls/ReferencePaint.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "controls/BitmapDC.h"

// The reference must itself be IEEE double, or it would differ from the
// rule in the pixels that lie next to a whole level.
static_assert(FLT_EVAL_METHOD == 0, "the reference glow needs IEEE double arithmetic");

// For 75 x 23 the corner distance is sqrt(23*23 + 37*37) = 43.57, rounded to 44, so r is 132 and
// yc is -109 in the normal look, -98 hovered (69 / 2 gives 34) and -86 pressed.
GlowGeometry ButtonGlow(int nWidth, int nHeight, bool bHover, bool bPressed)
{
    const int xc = nWidth / 2;
    const int r =
        3 * static_cast<int>(std::floor(std::sqrt(static_cast<double>(nHeight * nHeight + xc * xc)) + 0.5));
    int yc = nHeight - r;
    if (bPressed)
        yc = 2 * nHeight - r;
    else if (bHover)
        yc = (3 * nHeight) / 2 - r;
    return {xc, yc, r};
}

void ReferenceGlow(CDC* pDC, COLORREF crColor, int x, int y, int nRadius)
{
    CRect box;
    // Only the box's size is used and the loops start at 0, so the clip box must begin at (0, 0).
    pDC->GetClipBox(&box);
    const int nWidth = box.Width();
    const int nHeight = box.Height();
    const int gR = GetRValue(crColor);
    const int gG = GetGValue(crColor);
    const int gB = GetBValue(crColor);
    const double dRadius = nRadius;

    auto lighten = [](int glow, int pixel, double t) {
        // Glow 200 on pixel 100 gives 150 at t = 0.25; at t = 0.9 the sum 280 is cut to 255.
        int value = static_cast<int>(std::floor(glow * t + pixel));
        return value > 255 ? 255 : value;
    };
    for (int px = 0; px < nWidth; ++px) {
        for (int py = 0; py < nHeight; ++py) {
            const int dx = x - px;
            const int dy = y - py;
            const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            // A radius of 0 lets no pixel in, so the division by dRadius never meets zero.
            if (d - dRadius < 0.0) {
                const COLORREF crPixel = pDC->GetPixel(px, py);
                const double t = 1.0 - d / dRadius;
                pDC->SetPixel(px, py,
                              RGB(lighten(gR, GetRValue(crPixel), t),
                                  lighten(gG, GetGValue(crPixel), t),
                                  lighten(gB, GetBValue(crPixel), t)));
            }
        }
    }
}

namespace {

void ReferenceDrawButton(CxButton& button, CDC* pDC, CxBitmap* pBitmap)
{
    const COLORREF kBlack = RGB(0, 0, 0);
    const COLORREF kGrey = RGB(128, 128, 128);
    CRect rc;
    button.GetClientRect(&rc);
    pBitmap->CreateCompatibleBitmap(pDC, rc.Width(), rc.Height());
    pBitmap->Fill(button.m_crFace);

    COLORREF crText = button.m_crText;
    if (button.IsWindowEnabled()) {
        const GlowGeometry glow =
            ButtonGlow(rc.Width(), rc.Height(), button.m_bHover != FALSE, button.m_bPressed != FALSE);
        {
            // The block ends target's life before the frame is drawn, as GDI lets a bitmap be
            // selected into only one DC at a time.
            BitmapDC target(pBitmap);
            if (target.IsReady())
                ReferenceGlow(target.DC(), button.m_crGlow, glow.x, glow.y, glow.nRadius);
        }
        if (button.m_bPressed) {
            pBitmap->Draw3dFrame(&rc, kBlack, kGrey);
            crText = button.m_crTextPressed;
        } else {
            pBitmap->Draw3dFrame(&rc, kGrey, kBlack);
        }
    } else {
        pBitmap->Draw3dFrame(&rc, kBlack, kBlack);
    }

    LOGFONTA lf = {};
    HFONT hFont = reinterpret_cast<HFONT>(button.SendMessage(WM_GETFONT));
    ::GetObjectA(hFont ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(SYSTEM_FONT), sizeof lf,
                 &lf);
    char szText[1024] = {};
    button.GetWindowText(szText, sizeof szText);
    // DrawText does not break lines under DT_SINGLELINE, so text with a newline goes without it.
    const UINT nFormat = std::strchr(szText, '\n') ? (DT_CENTER | DT_VCENTER)
                                                   : (DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pBitmap->DrawMaskedText(szText, rc, lf, crText, nFormat);

    if (::GetFocus() == button.m_hWnd) {
        CRect focus = rc;
        focus.DeflateRect(3);
        pBitmap->Draw3dFrame(&focus, kBlack, kBlack);
    }
}

}  // namespace

void ReferenceDrawItem(CxButton& button, const DRAWITEMSTRUCT& dis)
{
    CRect rc;
    button.GetClientRect(&rc);
    CxBitmap image;
    CDC itemDC;
    itemDC.Attach(dis.hDC);
    ReferenceDrawButton(button, &itemDC, &image);
    {
        BitmapDC source(&image);
        if (source.IsReady())
            itemDC.BitBlt(0, 0, rc.Width(), rc.Height(), source.DC(), 0, 0, SRCCOPY);
    }
    // The DC belongs to the caller; once detached, it is not deleted by itemDC's destructor.
    itemDC.Detach();
}
