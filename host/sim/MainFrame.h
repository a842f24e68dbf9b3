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
    // The DPI the frame is drawn at: the window's own from its creation on,
    // and the new one from each WM_DPICHANGED.
    UINT Dpi() const { return m_nDpi; }

    // Ends the application's message loop when the frame goes away.
    bool m_bQuitOnDestroy = false;
    // Runs when the frame is asked to close, before it is destroyed, while
    // the windows under it are still there.
    std::function<void()> m_onClose;
    // Runs when the frame has moved to a monitor of another DPI (a
    // per-monitor host's WM_DPICHANGED), once it has taken the place that
    // the system suggests: the windows under it are placed again.
    std::function<void()> m_onDpiChanged;

protected:
    void OnClose();
    void OnTimer(UINT_PTR nId);
    void OnDpiChanged(UINT nDpi, const RECT* pSuggested);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    UINT m_nDpi = 96;
};
