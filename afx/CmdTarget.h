// Objects that receive messages and commands through message maps.
//
// A message map is a static table per class, chained to its base class's
// table. Each entry names a message (or a range of them, as for the control
// colour messages), for WM_COMMAND and WM_NOTIFY also a notification code
// and a range of control ids, and a thunk: a plain function, written by the
// entry macro inside the class's own scope, that unpacks wParam and lParam
// and calls the handler with the signature the macro stands for.
#pragma once

#include <windows.h>

#include "afx/NoThrow.h"
#include "afx/Object.h"

class CCmdTarget;

// Answers TRUE when the handler took the message; *pResult is its result.
typedef BOOL (*AFX_MSGTHUNK)(CCmdTarget* pTarget, UINT nMessage, WPARAM wParam, LPARAM lParam,
                             LRESULT* pResult);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;           // first message of the entry
    UINT nLastMessage;       // last message (the same for a single one)
    UINT nCode;              // notification code (WM_COMMAND, WM_NOTIFY)
    UINT nID;                // first control id (WM_COMMAND, WM_NOTIFY)
    UINT nLastID;            // last control id
    AFX_MSGTHUNK pfnThunk;   // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();   // null for the root
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The first entry, walking from pMap through its bases, that takes the
// message (and for commands and notifications the code and id), or null.
AFX_API const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage,
                                                    UINT nCode, UINT nID);

class AFX_API CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

public:
    // A command (WM_COMMAND id and notification code) through the map;
    // TRUE when a handler took it. The last two arguments are unused.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);
};

// The message-map macros keep the layout they are written in: a formatter
// takes the tables they expand to apart.
// clang-format off
#define DECLARE_MESSAGE_MAP()                              \
protected:                                                 \
    static const AFX_MSGMAP* GetThisMessageMap();          \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const                  \
    {                                                                  \
        return GetThisMessageMap();                                    \
    }                                                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                    \
    {                                                                  \
        typedef theClass ThisClass;                                    \
        typedef baseClass TheBaseClass;                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                              \
    {0, 0, 0, 0, 0, nullptr}};                                         \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                              &_messageEntries[0]};    \
        return &messageMap;                                            \
    }

// An entry for one message whose thunk body is given; inside it p is the
// object as ThisClass*, m, w and l the message and its parameters, r the
// result. The thunk is compiled into the handler's own binary, so it is
// where a handler's exception is caught: the message counts as not taken
// and goes to default processing.
#define AFX_MSG_ENTRY_RANGE(first, last, ...)                                          \
    {first, last, 0, 0, 0,                                                            \
     [](CCmdTarget* pTarget, UINT m, WPARAM w, LPARAM l, LRESULT* r) -> BOOL {        \
         return AfxCallGuarded(                                                       \
             [&]() -> BOOL {                                                          \
                 ThisClass* p = static_cast<ThisClass*>(pTarget);                     \
                 (void)p; (void)m; (void)w; (void)l; (void)r;                         \
                 __VA_ARGS__;                                                         \
                 return TRUE;                                                         \
             },                                                                       \
             []() -> BOOL { return FALSE; });                                         \
     }},
#define AFX_MSG_ENTRY(message, ...) AFX_MSG_ENTRY_RANGE(message, message, __VA_ARGS__)

#define AFX_POINT_OF(l) CPoint(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)))

// void OnSize(UINT nType, int cx, int cy)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, p->OnSize(static_cast<UINT>(w), LOWORD(l), HIWORD(l)))
// void OnMove(int x, int y)
#define ON_WM_MOVE()                                                                   \
    AFX_MSG_ENTRY(WM_MOVE, p->OnMove(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))))
// void OnClose()
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, p->OnClose())
// void OnShowWindow(BOOL bShow, UINT nStatus)
#define ON_WM_SHOWWINDOW()                                                             \
    AFX_MSG_ENTRY(WM_SHOWWINDOW, p->OnShowWindow(static_cast<BOOL>(w), static_cast<UINT>(l)))
// HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor), for every control
// colour message; nCtlColor is CTLCOLOR_MSGBOX ... CTLCOLOR_STATIC.
#define ON_WM_CTLCOLOR()                                                               \
    AFX_MSG_ENTRY_RANGE(WM_CTLCOLORMSGBOX, WM_CTLCOLORSTATIC,                          \
                        CMessageDC dc(reinterpret_cast<HDC>(w));                       \
                        *r = reinterpret_cast<LRESULT>(p->OnCtlColor(                  \
                            dc.Get(), CWnd::FromHandle(reinterpret_cast<HWND>(l)),     \
                            m - WM_CTLCOLORMSGBOX)))
// void OnMouseMove(UINT nFlags, CPoint point), and the button messages
#define ON_WM_MOUSEMOVE() \
    AFX_MSG_ENTRY(WM_MOUSEMOVE, p->OnMouseMove(static_cast<UINT>(w), AFX_POINT_OF(l)))
#define ON_WM_LBUTTONDOWN() \
    AFX_MSG_ENTRY(WM_LBUTTONDOWN, p->OnLButtonDown(static_cast<UINT>(w), AFX_POINT_OF(l)))
#define ON_WM_LBUTTONUP() \
    AFX_MSG_ENTRY(WM_LBUTTONUP, p->OnLButtonUp(static_cast<UINT>(w), AFX_POINT_OF(l)))
// void OnSetFocus(CWnd* pOldWnd), void OnKillFocus(CWnd* pNewWnd)
#define ON_WM_SETFOCUS() \
    AFX_MSG_ENTRY(WM_SETFOCUS, p->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w))))
#define ON_WM_KILLFOCUS() \
    AFX_MSG_ENTRY(WM_KILLFOCUS, p->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w))))
// void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags), and the same for key-downs
#define ON_WM_CHAR() \
    AFX_MSG_ENTRY(WM_CHAR, p->OnChar(static_cast<UINT>(w), LOWORD(l), HIWORD(l)))
#define ON_WM_KEYDOWN() \
    AFX_MSG_ENTRY(WM_KEYDOWN, p->OnKeyDown(static_cast<UINT>(w), LOWORD(l), HIWORD(l)))
// void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
#define ON_WM_DRAWITEM()                                                               \
    AFX_MSG_ENTRY(WM_DRAWITEM, p->OnDrawItem(static_cast<int>(w),                      \
                                             reinterpret_cast<LPDRAWITEMSTRUCT>(l)); *r = TRUE)

// Commands: memberFn is a member function pointer, &Class::Handler, of a
// handler without arguments and without result.
#define ON_COMMAND_CODE(code, id, memberFn)                                            \
    {WM_COMMAND, WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id),           \
     static_cast<UINT>(id),                                                            \
     [](CCmdTarget* pTarget, UINT, WPARAM, LPARAM, LRESULT*) -> BOOL {                 \
         return AfxCallGuarded(                                                        \
             [&]() -> BOOL {                                                           \
                 (static_cast<ThisClass*>(pTarget)->*(memberFn))();                    \
                 return TRUE;                                                          \
             },                                                                        \
             []() -> BOOL { return FALSE; });                                          \
     }},
#define ON_COMMAND(id, memberFn) ON_COMMAND_CODE(0, id, memberFn)
#define ON_BN_CLICKED(id, memberFn) ON_COMMAND_CODE(BN_CLICKED, id, memberFn)
// clang-format on

// The message being handled on this thread: the one Default() passes on.
AFX_API const MSG* AfxCurrentMessage();
