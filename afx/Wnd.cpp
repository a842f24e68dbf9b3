#include "afx/Wnd.h"

#include <set>
#include <string>

#include "afx/NoThrow.h"
#include "afx/TempMaps.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// The message each window procedure is handling on this thread, so that
// Default() can pass it on; nested (re-entrant) calls save and restore it.
thread_local MSG t_currentMessage = {};

// Window creation hook of this thread.
thread_local CWnd* t_pWndInit = nullptr;
thread_local HHOOK t_hCreateHook = nullptr;
// Counts open hook/unhook pairs, because creating one window can create others on the same thread
// before it returns.
thread_local int t_nHookDepth = 0;

}   // namespace

// Answers the thread's live record, whose contents change as nested messages start and end. The
// time and pt fields are not filled in.
const MSG* AfxCurrentMessage()
{
    return &t_currentMessage;
}

HWND AfxSafeHwnd(const CWnd* pWnd)
{
    return pWnd ? pWnd->m_hWnd : nullptr;
}

namespace {

// The message being handled, for Default(), from here until the procedure
// returns, however it returns.
class CurrentMessageScope {
public:
    CurrentMessageScope(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
        : m_saved(t_currentMessage)
    {
        t_currentMessage.hwnd = hWnd;
        t_currentMessage.message = nMsg;
        t_currentMessage.wParam = wParam;
        t_currentMessage.lParam = lParam;
    }
    ~CurrentMessageScope() { t_currentMessage = m_saved; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    MSG m_saved;
};

// What the window would have done without its object: its procedure from
// before the subclassing, or the system's default.
LRESULT DefaultProcessing(const CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The saved value may be a conversion handle rather than a callable address, so it must go
    // through CallWindowProc.
    if (pWnd->m_pfnSuper)
        return ::CallWindowProcA(pWnd->m_pfnSuper, hWnd, nMsg, wParam, lParam);
    return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

}   // namespace

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);

    LRESULT lResult = 0;
    {
        CurrentMessageScope current(hWnd, nMsg, wParam, lParam);
        lResult = AfxCallGuarded([&] { return pWnd->WindowProc(nMsg, wParam, lParam); },
                                 [&] {
                                     return DefaultProcessing(pWnd, hWnd, nMsg, wParam, lParam);
                                 });
    }

    if (nMsg == WM_NCDESTROY) {
        // The window is gone: give the procedure back and forget it.
        if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == AfxWndProc &&
            pWnd->m_pfnSuper)
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pWnd->m_pfnSuper));
        pWnd->m_pfnSuper = nullptr;
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    return lResult;
}

// A window whose object cannot take it is refused: a window that no object
// knows would outlive everything that could destroy it.
static bool AttachCreatedWindow(CWnd* pWnd, HWND hWnd)
{
    if (!pWnd->Attach(hWnd))
        return false;
    // m_hWnd is already valid here, but the window still has its old procedure, so messages sent
    // from PreSubclassWindow do not reach the object's map.
    pWnd->PreSubclassWindow();
    pWnd->m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    return true;
}

static LRESULT CALLBACK AfxCbtHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND && t_pWndInit) {
        CWnd* pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        if (!AfxCallGuarded([&] { return AttachCreatedWindow(pWnd, hWnd); }, [] { return false; }))
            return 1;   // the creation fails; the creator undoes a half attach
    }
    return ::CallNextHookEx(t_hCreateHook, nCode, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd)
{
    // Only the outermost pair installs the hook. If a parent's WM_CREATE handler calls CreateEx
    // for a child, the depth goes 1, 2, 1, 0 and the hook stays in place until the 0.
    if (t_nHookDepth++ == 0)
        t_hCreateHook = ::SetWindowsHookExA(WH_CBT, AfxCbtHook, nullptr, ::GetCurrentThreadId());
    t_pWndInit = pWnd;
}

void AfxUnhookWindowCreate()
{
    // Still set when creation failed before the hook ran, for instance on an unknown class name;
    // left alone, it would claim the next window made under an outer hook.
    t_pWndInit = nullptr;
    if (t_nHookDepth > 0 && --t_nHookDepth == 0 && t_hCreateHook) {
        ::UnhookWindowsHookEx(t_hCreateHook);
        t_hCreateHook = nullptr;
    }
}

// The class name is built from the arguments, so equal arguments lead to the same class. Answers
// null when registration fails.
const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                                HICON hIcon)
{
    static SRWLOCK lock = SRWLOCK_INIT;
    static std::set<std::string> names;   // nodes never move: the texts stay put

    HINSTANCE hInstance = ::GetModuleHandleA(nullptr);
    char szName[96];
    // At most 80 characters with 16-digit pointers: 4 for the prefix, 64 for four pointers, 8 for
    // the style and 4 colons. A style of 3 appears as ":3:".
    wsprintfA(szName, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInstance), nClassStyle,
              static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
              static_cast<void*>(hIcon));

    AcquireSRWLockExclusive(&lock);
    const char* pszName = AfxCallGuarded(
        [&]() -> const char* {
            auto it = names.find(szName);
            if (it != names.end())
                return it->c_str();
            WNDCLASSA wc = {};
            // The class can exist without being in the set, if an earlier call registered it but
            // could not store the name. Registering it again would fail, so only the name is
            // added.
            if (!::GetClassInfoA(hInstance, szName, &wc)) {
                wc.style = nClassStyle;
                wc.lpfnWndProc = ::DefWindowProcA;
                wc.hInstance = hInstance;
                wc.hCursor = hCursor;
                wc.hbrBackground = hbrBackground;
                wc.hIcon = hIcon;
                wc.lpszClassName = szName;
                if (!::RegisterClassA(&wc))
                    return nullptr;
            }
            // The caller gets the set's copy of the text, since szName ends with this call.
            return names.insert(szName).first->c_str();
        },
        []() -> const char* { return nullptr; });
    ReleaseSRWLockExclusive(&lock);
    return pszName;
}

CWnd::CWnd() : m_hWnd(nullptr), m_nFlags(0), m_pfnSuper(nullptr) {}

// By now the derived part is gone, so messages sent during this destruction reach only CWnd's own
// handlers. A class that must see its WM_DESTROY has to destroy the window earlier.
CWnd::~CWnd()
{
    // A temporary wrapper holds a handle but is not the mapped object, so freeing it leaves the
    // window alive.
    if (m_hWnd && AfxLookupPermanentWnd(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
        // A window of another thread cannot be destroyed from here: the
        // map must not keep a dangling object either way.
        if (m_hWnd)
            UnsubclassWindow();
    }
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* pWnd = AfxLookupPermanentWnd(hWnd))
        return pWnd;
    // The wrapper lasts only until idle processing frees it, so callers must not keep the pointer.
    return AfxTempWnd(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd ? AfxLookupPermanentWnd(hWnd) : nullptr;
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // The map is tried last and m_hWnd is set only after it accepts, so a refused call leaves the
    // object as it was.
    if (!hWndNew || m_hWnd || !AfxAddPermanentWnd(hWndNew, this))
        return FALSE;
    m_hWnd = hWndNew;
    return TRUE;
}

// Removes the pairing but not the procedure. On a window that is still subclassed, AfxWndProc
// would then find no object and use the system default, so UnsubclassWindow is the call for that
// case.
HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd)
        AfxRemovePermanentWnd(hWnd, this);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // Null means that the procedure could not be replaced, so the attachment is undone.
    if (!pfnOld) {
        Detach();
        return FALSE;
    }
    // AfxWndProc may still be installed from an earlier object that only detached. Saving it as
    // the previous procedure would make default processing call itself without end; m_pfnSuper
    // stays null and the system default serves instead.
    if (pfnOld != AfxWndProc)
        m_pfnSuper = pfnOld;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // Must precede Detach, which clears m_hWnd.
    if (m_hWnd && m_pfnSuper)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::ForgetEndedWindow()
{
    if (m_hWnd && !::IsWindow(m_hWnd))
        UnsubclassWindow();
}

// Called on both the creation and the subclassing route, after attaching and before the procedure
// is replaced.
void CWnd::PreSubclassWindow() {}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = ::GetModuleHandleA(nullptr);
    cs.lpCreateParams = lpParam;
    // An override may change any field, so the creation below reads cs and not the parameters. A
    // refusal here leaves no hook behind.
    if (!PreCreateWindow(cs))
        return FALSE;

    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                  static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    AfxUnhookWindowCreate();
    // If WM_NCDESTROY has already ended the pairing, m_hWnd is null and nothing is left to undo.
    if (!hWnd && m_hWnd)   // attached by the hook, then refused by the window
        UnsubclassWindow();
    return hWnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Edges become a size: left 10, right 110 gives a width of 100. For a child window the menu
    // argument carries the control's identifier.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA&)
{
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Null for menu and accelerator commands, which therefore go straight to the command routing.
    // A control's command is offered to the control's own object first.
    HWND hWndControl = reinterpret_cast<HWND>(lParam);
    if (hWndControl && ReflectToChild(hWndControl, nullptr))
        return TRUE;
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (!pHeader)
        return FALSE;
    if (pHeader->hwndFrom != m_hWnd && ReflectToChild(pHeader->hwndFrom, pResult))
        return TRUE;
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), WM_NOTIFY, pHeader->code,
                                                         static_cast<UINT>(pHeader->idFrom));
    if (!pEntry)
        return FALSE;
    LRESULT lResult = 0;
    BOOL bTaken = pEntry->pfnThunk(this, WM_NOTIFY, 0, lParam, &lResult);
    if (bTaken && pResult)
        *pResult = lResult;
    return bTaken;
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    // Declines, so the message goes on to the next window of the parent chain.
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    BOOL bTaken = FALSE;
    if (message == WM_COMMAND) {
        bTaken = OnCommand(wParam, lParam);
    } else if (message == WM_NOTIFY) {
        bTaken = OnNotify(wParam, lParam, &lResult);
    } else if (const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), message, 0,
                                                                    0)) {
        bTaken = pEntry->pfnThunk(this, message, wParam, lParam, &lResult);
    }
    if (bTaken && pResult)
        *pResult = lResult;
    return bTaken;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    // FALSE tells the parent that the control declined, and the parent goes on with its own
    // handling.
    return FALSE;
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::ReflectToChild(HWND hWndChild, LRESULT* pResult)
{
    // Only an attached object can have an override to call; a temporary wrapper would just
    // decline.
    CWnd* pChild = FromHandlePermanent(hWndChild);
    if (!pChild || pChild == this)
        return FALSE;
    const MSG* pMsg = AfxCurrentMessage();
    // The control gets the parent's message unchanged, its number included. OnCommand passes a
    // null pResult, so an override must test it before writing.
    return pChild->OnChildNotify(pMsg->message, pMsg->wParam, pMsg->lParam, pResult);
}

// Sends on the message as it arrived, so changes a handler made to its own arguments have no
// effect here.
LRESULT CWnd::Default()
{
    const MSG* pMsg = AfxCurrentMessage();
    return DefWindowProc(pMsg->message, pMsg->wParam, pMsg->lParam);
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    // When the control takes the message, its result is the brush handle itself.
    if (pWnd && ReflectToChild(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    LRESULT lResult = 0;
    // For an owner-drawn menu hwndItem holds a menu handle, which matches no attached window, so
    // the default processing runs.
    if (lpDrawItemStruct && ReflectToChild(lpDrawItemStruct->hwndItem, &lResult))
        return;
    Default();
}

// This handler and those below ignore their arguments, because Default uses the recorded message.
// They are not in CWnd's map, so they run when a derived map names them or a derived handler calls
// them.
void CWnd::OnSize(UINT, int, int)
{
    Default();
}

void CWnd::OnMove(int, int)
{
    Default();
}

void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnSetFocus(CWnd*)
{
    Default();
}

void CWnd::OnKillFocus(CWnd*)
{
    Default();
}

// A derived handler that does not call this keeps the character from the previous procedure, such
// as an edit control's own.
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
