// The host's main frame window: the parent that the notice is created under.
#pragma once

#include <functional>

#include "afx/Wnd.h"

class CHostMainFrame : public CWnd {
public:
    // A top-level overlapped window, hidden until shown.
    BOOL CreateFrame(const char* pszTitle, int x, int y, int nWidth, int nHeight);
    // The frame asks itself to close after the time, as a user would.
    void CloseAfter(UINT nMilliseconds);

    // Ends the application's message loop when the frame goes away.
    bool m_bQuitOnDestroy = false;
    // Runs when the frame is asked to close, before it is destroyed, while
    // the windows under it are still there.
    std::function<void()> m_onClose;

protected:
    void OnClose();
    void OnTimer(UINT_PTR nId);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()
};
