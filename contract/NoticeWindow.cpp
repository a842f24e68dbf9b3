#include "contract/NoticeWindow.h"

#include <cstring>

#include "contract/NoticeIds.h"

namespace {

bool IsNotice(HWND hWnd, DWORD dwThreadId)
{
    char szClass[16] = {};
    GetClassNameA(hWnd, szClass, sizeof szClass);
    return std::strcmp(szClass, "#32770") == 0 &&
           GetWindowThreadProcessId(hWnd, nullptr) == dwThreadId &&
           GetDlgItem(hWnd, IDC_NOTES_LIST) != nullptr;
}

struct OwnedSearch {
    HWND hOwner;
    DWORD dwThreadId;
    HWND hFound;
};

BOOL CALLBACK TestOwned(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<OwnedSearch*>(lParam);
    if (GetWindow(hWnd, GW_OWNER) == pSearch->hOwner && IsNotice(hWnd, pSearch->dwThreadId)) {
        pSearch->hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

}   // namespace

HWND FindNoticeWindow(HWND hParent, DWORD dwThreadId)
{
    if (dwThreadId == 0)
        dwThreadId = GetCurrentThreadId();
    // A pop-up template: a top-level window of the thread, owned by the
    // parent's top-level window (a pop-up's owner is never a child).
    OwnedSearch search = {hParent ? GetAncestor(hParent, GA_ROOT) : nullptr, dwThreadId, nullptr};
    EnumThreadWindows(dwThreadId, TestOwned, reinterpret_cast<LPARAM>(&search));
    if (search.hFound || !hParent)
        return search.hFound;
    // A template with WS_CHILD: a child of the parent's window.
    for (HWND hChild = GetWindow(hParent, GW_CHILD); hChild;
         hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        if (IsNotice(hChild, dwThreadId))
            return hChild;
    }
    return nullptr;
}
