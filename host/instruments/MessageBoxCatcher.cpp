#include "host/instruments/MessageBoxCatcher.h"

#include <algorithm>

namespace {

thread_local MessageBoxCatcher* t_pCatcher = nullptr;

// The message text of a box is its static with this id.
constexpr int kBoxTextId = 0xFFFF;

std::string WindowText(HWND hWnd)
{
    int nLength = GetWindowTextLengthA(hWnd);
    std::string text(static_cast<size_t>(nLength) + 1, '\0');
    nLength = GetWindowTextA(hWnd, &text[0], nLength + 1);
    text.resize(static_cast<size_t>(nLength > 0 ? nLength : 0));
    return text;
}

bool HasClass(HWND hWnd, const char* pszClass)
{
    char szClass[64] = {};
    GetClassNameA(hWnd, szClass, sizeof szClass);
    return lstrcmpiA(szClass, pszClass) == 0;
}

bool IsShown(HWND hWnd)
{
    return hWnd && (GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE);
}

bool IsReplyButton(HWND hChild)
{
    int nId = GetDlgCtrlID(hChild);
    return HasClass(hChild, "Button") && nId >= IDOK && nId <= IDCONTINUE;
}

// A message box holds nothing but its icon, its text and its reply buttons;
// other dialogs of the thread (the notice, say) are left alone.
bool IsMessageBox(HWND hWnd)
{
    if (!HasClass(hWnd, "#32770"))
        return false;
    HWND hText = GetDlgItem(hWnd, kBoxTextId);
    if (!hText || !HasClass(hText, "Static"))
        return false;
    bool bReply = false;
    for (HWND hChild = GetWindow(hWnd, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        if (!IsShown(hChild))
            continue;
        if (IsReplyButton(hChild))
            bReply = true;
        else if (!HasClass(hChild, "Static"))
            return false;
    }
    return bReply;
}

// OK where the box shows it; without OK, Cancel, and without that the first
// reply it offers. A box may hold hidden buttons of the replies it does not
// offer.
void PressOk(HWND hBox)
{
    HWND hButton = GetDlgItem(hBox, IDOK);
    if (!IsShown(hButton))
        hButton = GetDlgItem(hBox, IDCANCEL);
    for (HWND hChild = GetWindow(hBox, GW_CHILD); hChild && !IsShown(hButton);
         hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        if (IsShown(hChild) && IsReplyButton(hChild))
            hButton = hChild;
    }
    int nId = hButton ? GetDlgCtrlID(hButton) : IDOK;
    PostMessageA(hBox, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

}   // namespace

MessageBoxCatcher::MessageBoxCatcher()
{
    if (t_pCatcher)
        return;
    m_hHook = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
    if (m_hHook)
        t_pCatcher = this;
}

MessageBoxCatcher::~MessageBoxCatcher()
{
    if (m_hHook)
        UnhookWindowsHookEx(m_hHook);
    if (t_pCatcher == this)
        t_pCatcher = nullptr;
}

LRESULT CALLBACK MessageBoxCatcher::CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    MessageBoxCatcher* pCatcher = t_pCatcher;
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    if (pCatcher && nCode == HCBT_ACTIVATE && IsMessageBox(hWnd))
        pCatcher->Catch(hWnd);
    if (pCatcher && nCode == HCBT_DESTROYWND) {
        std::vector<HWND>& seen = pCatcher->m_seen;
        seen.erase(std::remove(seen.begin(), seen.end(), hWnd), seen.end());
    }
    return CallNextHookEx(pCatcher ? pCatcher->m_hHook : nullptr, nCode, wParam, lParam);
}

void MessageBoxCatcher::Catch(HWND hBox)
{
    // A box is activated again whenever the thread returns to it.
    if (std::find(m_seen.begin(), m_seen.end(), hBox) != m_seen.end())
        return;
    m_seen.push_back(hBox);
    m_boxes.push_back({hBox, WindowText(GetDlgItem(hBox, kBoxTextId)), WindowText(hBox)});
    if (m_callback) {
        CaughtBox box = m_boxes.back();
        m_callback(box);
    }
    PressOk(hBox);
}
