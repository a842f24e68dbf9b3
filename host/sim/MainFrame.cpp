#include "host/sim/MainFrame.h"

#include "host/sim/HostDpi.h"

namespace {

constexpr UINT_PTR kCloseTimer = 1;

}   // namespace

BEGIN_MESSAGE_MAP(CHostMainFrame, CWnd)
    AFX_MSG_ENTRY(WM_CLOSE, p->OnClose())
    AFX_MSG_ENTRY(WM_TIMER, p->OnTimer(w))
    AFX_MSG_ENTRY(WM_DPICHANGED, p->OnDpiChanged(HIWORD(w), reinterpret_cast<const RECT*>(l)))
END_MESSAGE_MAP()

BOOL CHostMainFrame::CreateFrame(const char* pszTitle, int x, int y, int nWidth, int nHeight)
{
    const char* pszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW,
                                               LoadCursorA(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    if (!CreateEx(0, pszClass, pszTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, nWidth,
                  nHeight, nullptr, nullptr))
        return FALSE;
    m_nDpi = HostWindowDpi(GetSafeHwnd());
    return TRUE;
}

void CHostMainFrame::CloseAfter(UINT nMilliseconds)
{
    ::SetTimer(GetSafeHwnd(), kCloseTimer, nMilliseconds, nullptr);
}

// A window timer keeps firing until it is killed, so it is stopped at its first tick; otherwise
// more close requests could follow.
void CHostMainFrame::OnTimer(UINT_PTR nId)
{
    if (nId != kCloseTimer)
        return;
    ::KillTimer(GetSafeHwnd(), kCloseTimer);
    PostMessage(WM_CLOSE);
}

void CHostMainFrame::OnDpiChanged(UINT nDpi, const RECT* pSuggested)
{
    if (nDpi)
        m_nDpi = nDpi;
    if (pSuggested)
        SetWindowPos(nullptr, pSuggested->left, pSuggested->top,
                     pSuggested->right - pSuggested->left, pSuggested->bottom - pSuggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_onDpiChanged)
        m_onDpiChanged();
}

void CHostMainFrame::OnClose()
{
    if (m_onClose)
        m_onClose();
    DestroyWindow();
}

void CHostMainFrame::PostNcDestroy()
{
    if (m_bQuitOnDestroy)
        PostQuitMessage(0);
}
