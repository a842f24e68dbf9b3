// The host's main frame window: the parent that the notice is created under.
#pragma once

#include "afx/Wnd.h"

class CHostMainFrame : public CWnd {
public:
    // A top-level overlapped window, hidden until shown.
    BOOL CreateFrame(const char* pszTitle, int x, int y, int nWidth, int nHeight);

    // Ends the application's message loop when the frame goes away.
    bool m_bQuitOnDestroy = false;

protected:
    void PostNcDestroy() override;
};
