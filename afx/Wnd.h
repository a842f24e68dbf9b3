// Window objects. A CWnd attached to a window is in the process's permanent
// handle map (shared by every module, since it lives in this library) and,
// once subclassed, receives every message of its window through its message
// map; what the map does not take goes to the window's previous procedure.
#pragma once

#include <windows.h>

#include "afx/CmdTarget.h"
#include "afx/Dc.h"
#include "afx/GdiObject.h"
#include "afx/Geometry.h"
#include "afx/String.h"

class CDataExchange;
class CWnd;

AFX_API HWND AfxSafeHwnd(const CWnd* pWnd);

// The window procedure of every subclassed window.
AFX_API LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// A window class with DefWindowProc and the given style, cursor, background
// and icon, registered once per distinct combination; the name stays valid
// for the life of the process.
AFX_API const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                        HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

// Frees the calling thread's temporary wrappers of windows, DCs and GDI
// objects (their handles stay untouched); the idle processing calls it.
AFX_API void AfxDeleteTempMaps();

// Until the matching unhook, the next window created on this thread is
// attached to pWnd and subclassed before its first message.
AFX_API void AfxHookWindowCreate(CWnd* pWnd);
AFX_API void AfxUnhookWindowCreate();

class AFX_API CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    // Destroys the window if it is still attached to this object.
    ~CWnd() override;

    HWND m_hWnd;

    HWND GetSafeHwnd() const { return AfxSafeHwnd(this); }
    operator HWND() const { return m_hWnd; }

    // The attached object, or a temporary one (freed at idle) for a window
    // without one; null for a null handle.
    static CWnd* FromHandle(HWND hWnd);
    // The attached object only.
    static CWnd* FromHandlePermanent(HWND hWnd);

    // Attach enters the window into the permanent map; FALSE for a null
    // handle, while this object holds a window, or when the window already
    // has an object.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Attach, then route the window's messages through this object.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();
    // Detaches from a window that no longer exists: the system destroyed
    // it when the thread that created it exited, and no message told this
    // object. The object then holds none, as before it was created or
    // bound.
    void ForgetEndedWindow();

    // Creation with a hook, so that the object receives every message from
    // the first one.
    virtual void PreSubclassWindow();
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                          HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL ContinueModal();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A message that the parent reflects back to the control that caused
    // it (owner drawing, control colours, commands, notifications).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void PostNcDestroy();

    // The message being handled passed on to the previous procedure.
    LRESULT Default();

    // Thin wrappers of the Win32 window calls.
    BOOL ShowWindow(int nCmdShow);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCSTR lpszString);
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void UpdateWindow();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // FALSE when the style stays as it was; nFlags, when given, go to
    // SetWindowPos so that the frame is recalculated.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    CFont* GetFont() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    static CWnd* GetFocus();
    CWnd* SetFocus();

    // Default processing for the handlers that the map macros name.
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    // Lets the control that asks for its colours answer for itself, else
    // the default processing.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // Reflects the drawing to an owner-drawn control, else the default.
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    // While a modal loop runs on the window.
    enum { WF_CONTINUEMODAL = 0x0001 };
    UINT m_nFlags;

protected:
    // Gives the current message to the control window that it concerns.
    BOOL ReflectToChild(HWND hWndChild, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

public:
    WNDPROC m_pfnSuper;   // the window's procedure before subclassing
};
