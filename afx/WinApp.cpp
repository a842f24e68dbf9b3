#include "afx/WinApp.h"

#include "afx/ProcessState.h"
#include "afx/TempMaps.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinThread::CWinThread() : m_pMainWnd(nullptr), m_msgCur() {}

CWinThread::~CWinThread() = default;

BOOL CWinThread::InitInstance()
{
    return TRUE;
}

int CWinThread::Run()
{
    LONG lIdleCount = 0;
    for (;;) {
        MSG msg;
        // On an empty queue the OnIdle below gets 0 and asks for more, then gets 1, frees the
        // temporary wrappers and returns FALSE. PumpMessage then blocks until a message comes.
        while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(lIdleCount++)) {
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            // Restarts the idle rounds, so that temporaries made while handling messages are freed
            // at the next pause.
            lIdleCount = 0;
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // Walks from the target window up through its parents, so an ancestor can claim a key meant
    // for a child. A message without a window skips the loop.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0)
        return TRUE;
    AfxDeleteTempMaps();
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // After the loop m_msgCur holds WM_QUIT, whose wParam is the exit code given to
    // PostQuitMessage. If nothing was ever pumped it is still zero.
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinThread::PumpMessage()
{
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; both end the loop.
    if (::GetMessageA(&m_msgCur, nullptr, 0, 0) <= 0)
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_pszAppName(lpszAppName), m_hInstance(::GetModuleHandleA(nullptr))
{
    AfxStateLock process;
    process->pApp = this;
}

CWinApp::~CWinApp()
{
    AfxStateLock process;
    // Only the registered object clears the pointer, so destroying an earlier one leaves a later
    // one in place.
    if (process->pApp == this)
        process->pApp = nullptr;
}

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT)
{
    HWND hWndOwner = m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd) ? m_pMainWnd->m_hWnd
                                                                  : ::GetActiveWindow();
    char szTitle[MAX_PATH] = {};
    LPCSTR pszTitle = m_pszAppName;
    if (!pszTitle) {
        // The executable's name without folder and extension.
        ::GetModuleFileNameA(nullptr, szTitle, sizeof szTitle - 1);
        char* pName = szTitle;
        for (char* p = szTitle; *p; ++p)
            if (*p == '\\' || *p == '/')
                pName = p + 1;
        for (char* p = pName; *p; ++p)
            if (*p == '.')
                *p = '\0';
        pszTitle = pName;
    }
    return ::MessageBoxA(hWndOwner, lpszPrompt, pszTitle, nType);
}

CWinApp* AfxGetApp()
{
    // The lock covers reading the pointer only; it does not keep the object alive.
    AfxStateLock process;
    return process->pApp;
}

CWnd* AfxGetMainWnd()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pMainWnd : nullptr;
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBoxA(::GetActiveWindow(), lpszText, nullptr, nType);
}

int AfxWinMain()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    // A refused start skips the loop, but ExitInstance still runs and supplies the exit code.
    if (!pApp->InitInstance())
        return pApp->ExitInstance();
    return pApp->Run();
}
