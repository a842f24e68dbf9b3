#include "controls/CxButton.h"

#include <cmath>
#include <cstring>

#include "controls/BitmapDC.h"
#include "controls/PointerOver.h"
#include "controls/WindowDpi.h"

IMPLEMENT_DYNAMIC(CxButton, CButton)

namespace {
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kGrey = RGB(128, 128, 128);
// How far inside the button's edge the focus frame lies, at 96 DPI. The
// frames themselves are hairlines of one pixel at every DPI, and the glow
// follows the button's own size.
const int kFocusInset = 3;
}   // namespace

CxButton::CxButton()
    : m_crText(RGB(0, 0, 0)),
      m_crFace(RGB(212, 208, 200)),
      m_crTextPressed(RGB(0, 0, 0)),
      m_crGlow(RGB(242, 238, 230)),
      m_bHover(FALSE),
      m_bPressed(FALSE)
{
}

CxButton::~CxButton() = default;

BEGIN_MESSAGE_MAP(CxButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CxButton::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW, 0);
    // The class, not only this window: a quick second click must arrive as
    // a plain press, never as a double click.
    DWORD dwClassStyle = static_cast<DWORD>(::GetClassLongA(m_hWnd, GCL_STYLE));
    ::SetClassLongA(m_hWnd, GCL_STYLE, static_cast<LONG>(dwClassStyle & ~CS_DBLCLKS));
}

void CxButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct)
        return;
    CRect rc;
    GetClientRect(&rc);

    CxBitmap image;
    CDC itemDC;
    itemDC.Attach(lpDrawItemStruct->hDC);
    DrawButton(&itemDC, &image);
    {
        // DrawButton has left the image selected in no DC, which this step needs: a bitmap can be
        // selected into only one DC at a time.
        BitmapDC source(&image);
        if (source.IsReady())
            itemDC.BitBlt(0, 0, rc.Width(), rc.Height(), source.DC(), 0, 0, SRCCOPY);
    }
    // The item DC belongs to the system.
    itemDC.Detach();
}

void CxButton::DrawButton(CDC* pDC, CxBitmap* pBitmap)
{
    CRect rc;
    GetClientRect(&rc);
    const int w = rc.Width();
    const int h = rc.Height();

    pBitmap->CreateCompatibleBitmap(pDC, w, h);
    pBitmap->Fill(m_crFace);

    COLORREF crText = m_crText;
    if (IsWindowEnabled()) {
        const int xc = w / 2;
        const int r = 3 * static_cast<int>(
                              std::floor(std::sqrt(static_cast<double>(h * h + xc * xc)) + 0.5));
        if (m_bPressed) {
            pBitmap->DrawGlow(m_crGlow, xc, 2 * h - r, r);
            pBitmap->Draw3dFrame(&rc, kBlack, kGrey);
            crText = m_crTextPressed;
        } else {
            const int yc = (m_bHover ? (3 * h) / 2 : h) - r;
            pBitmap->DrawGlow(m_crGlow, xc, yc, r);
            pBitmap->Draw3dFrame(&rc, kGrey, kBlack);
        }
    } else {
        pBitmap->Draw3dFrame(&rc, kBlack, kBlack);
    }

    LOGFONTA lf = {};
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // Without a font of its own a button writes in the system font.
    ::GetObjectA(hFont ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(SYSTEM_FONT), sizeof lf,
                 &lf);

    char szText[1024] = {};
    GetWindowText(szText, sizeof szText);
    const UINT nFormat = std::strchr(szText, '\n') ? (DT_CENTER | DT_VCENTER)
                                                   : (DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pBitmap->DrawMaskedText(szText, rc, lf, crText, nFormat);

    if (GetFocus() == this) {
        CRect focus = rc;
        focus.DeflateRect(ScaleFromBaseDpi(kFocusInset, WindowDpi(m_hWnd)));
        pBitmap->Draw3dFrame(&focus, kBlack, kBlack);
    }
}

bool CxButton::IsUsable() const
{
    return IsWindowVisible() && IsWindowEnabled();
}

void CxButton::LetGoOfMouse()
{
    const bool bCapture = m_hWnd && ::GetCapture() == m_hWnd;
    if (!m_bHover && !m_bPressed && !bCapture)
        return;
    m_bHover = FALSE;
    m_bPressed = FALSE;
    if (bCapture)
        ::ReleaseCapture();
    Invalidate(TRUE);
}

void CxButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!IsUsable()) {
        LetGoOfMouse();
        return;
    }
    CButton::OnLButtonDown(nFlags, point);
    m_bPressed = TRUE;
    Invalidate(TRUE);
}

void CxButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!IsUsable()) {
        LetGoOfMouse();
        return;
    }
    CButton::OnLButtonUp(nFlags, point);
    m_bPressed = FALSE;
    // The cursor, not the message's point: where the pointer is now. The
    // click's handler may have pumped messages and hidden or disabled the
    // button meanwhile.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (IsUsable() && ScreenPointOver(*this, cursor)) {
        m_bHover = TRUE;
        SetCapture();
    } else {
        m_bHover = FALSE;
        ::ReleaseCapture();
    }
    Invalidate(TRUE);
}

void CxButton::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!IsUsable()) {
        LetGoOfMouse();
    } else if (ClientPointOver(*this, point)) {
        if (!m_bHover) {
            m_bHover = TRUE;
            SetCapture();
            Invalidate(TRUE);
        }
    } else if (m_bHover) {
        m_bHover = FALSE;
        // A drag off the pressed button keeps the capture for the release.
        if (!m_bPressed)
            ::ReleaseCapture();
        Invalidate(TRUE);
    }
    CButton::OnMouseMove(nFlags, point);
}

void CxButton::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    RepaintForFocus();
}

void CxButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    RepaintForFocus();
}

void CxButton::RepaintForFocus()
{
    Invalidate(TRUE);
}
