// The application object and its user-interface thread: the message pump
// that lets the windows of a message's parent chain see it first, and the
// idle processing that frees temporary objects.
#pragma once

#include "afx/Wnd.h"

class AFX_API CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    virtual BOOL InitInstance();
    // Pumps until WM_QUIT, going idle whenever the queue is empty; answers
    // ExitInstance's result.
    virtual int Run();
    // Offers the message to each window on its target's parent chain,
    // nearest first, until one takes it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // lCount counts the idle calls since the last message. From the second
    // one on the thread's temporary objects are freed. TRUE asks for more.
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();
    // Takes one message (waiting for it) and dispatches it unless
    // PreTranslateMessage took it; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();

    CWnd* m_pMainWnd;
    MSG m_msgCur;
};

class AFX_API CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The process has one application object; it is the one AfxGetApp
    // answers while it lives.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // A message box owned by the main window (or the active one), titled
    // with the application's name.
    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    LPCSTR m_pszAppName;
    HINSTANCE m_hInstance;
};

AFX_API CWinApp* AfxGetApp();
AFX_API CWnd* AfxGetMainWnd();
AFX_API int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// Runs the application object: InitInstance, then Run.
AFX_API int AfxWinMain();
