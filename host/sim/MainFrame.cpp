#include "host/sim/MainFrame.h"

BEGIN_MESSAGE_MAP(CHostMainFrame, CWnd)
    AFX_MSG_ENTRY(WM_CLOSE, p->OnClose())
END_MESSAGE_MAP()

BOOL CHostMainFrame::CreateFrame(const char* pszTitle, int x, int y, int nWidth, int nHeight)
{
    const char* pszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW,
                                               LoadCursorA(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    return CreateEx(0, pszClass, pszTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, nWidth,
                    nHeight, nullptr, nullptr);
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
