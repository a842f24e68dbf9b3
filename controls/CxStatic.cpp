/*
 * Tracks the pointer over a static control through mouse moves alone, repainting only when the
 * hover state flips.
 */
#include "controls/CxStatic.h"

#include "controls/PointerOver.h"

IMPLEMENT_DYNAMIC(CxStatic, CStatic)

CxStatic::CxStatic() : m_bHover(FALSE), m_crText(RGB(0, 0, 0)), m_crHoverText(RGB(0, 0, 0)) {}

CxStatic::~CxStatic() = default;

BEGIN_MESSAGE_MAP(CxStatic, CStatic)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CxStatic::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    ModifyStyle(0, SS_NOTIFY, 0);
}

void CxStatic::OnMouseMove(UINT nFlags, CPoint point)
{
    if (ClientPointOver(*this, point)) {
        if (!m_bHover) {
            m_bHover = TRUE;
            // Without the capture, moves outside the window would not arrive here and the hover
            // state would never be cleared.
            SetCapture();
            InvalidateRect(nullptr, TRUE);
        }
    } else if (m_bHover) {
        m_bHover = FALSE;
        ::ReleaseCapture();
        InvalidateRect(nullptr, TRUE);
    }
    CStatic::OnMouseMove(nFlags, point);
}
