/*
 * Creates the host's frame window and, when asked to, ends the message loop once that window is
 * gone.
 */
#include "host/MainFrame.h"

BOOL CHostMainFrame::CreateFrame(const char* pszTitle, int x, int y, int nWidth, int nHeight)
{
    // A class background given as a system colour is the colour's index plus one, so that index 0
    // is not taken for no brush.
    const char* pszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW,
                                               LoadCursorA(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    return CreateEx(0, pszClass, pszTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, nWidth,
                    nHeight, nullptr, nullptr);
}

void CHostMainFrame::PostNcDestroy()
{
    if (m_bQuitOnDestroy)
        PostQuitMessage(0);
}
