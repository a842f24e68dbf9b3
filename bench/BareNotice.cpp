#include "bench/BareNotice.h"

#include <commctrl.h>

#include "contract/NoticeIds.h"

namespace {

// The setup of the one set-up dialog at a time, and its heading's font.
const BareSetup* g_pSetup = nullptr;
HFONT g_hHeadingFont = nullptr;

void PlaceList(HWND hDlg)
{
    RECT rc;
    GetWindowRect(hDlg, &rc);
    MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    MoveWindow(GetDlgItem(hDlg, IDC_NOTES_LIST), rc.left + NOTES_LIST_MARGIN,
               rc.top + NOTES_LIST_TOP, rc.right - rc.left - 2 * NOTES_LIST_MARGIN,
               rc.bottom - rc.top - NOTES_LIST_TOP - NOTES_LIST_MARGIN, TRUE);
}

void SetUp(HWND hDlg, const BareSetup& setup)
{
    SetDlgItemTextA(hDlg, IDC_RUNNING_VERSION, setup.runningVersion.c_str());
    SetDlgItemTextA(hDlg, IDC_NEW_VERSION, setup.newVersion.c_str());
    HWND hList = GetDlgItem(hDlg, IDC_NOTES_LIST);
    SendMessageA(hList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    char szHeading[] = "新版升级说明";
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = setup.nColumnWidth;
    column.pszText = szHeading;
    SendMessageA(hList, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    InsertRows(hList, setup.rows);
    LOGFONTA lf = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(hDlg, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    lf.lfHeight = 19;
    lf.lfWeight = 2000;
    g_hHeadingFont = CreateFontIndirectA(&lf);
    SendMessageA(GetDlgItem(hDlg, IDC_HEADING), WM_SETFONT,
                 reinterpret_cast<WPARAM>(g_hHeadingFont), TRUE);
    PlaceList(hDlg);
}

void Refill(HWND hDlg, const BareSetup& setup)
{
    HWND hList = GetDlgItem(hDlg, IDC_NOTES_LIST);
    SendMessageA(hList, WM_SETREDRAW, FALSE, 0);
    SendMessageA(hList, LVM_DELETEALLITEMS, 0, 0);
    InsertRows(hList, setup.rows);
    SendMessageA(hList, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(hList, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
}

INT_PTR CALLBACK BareProc(HWND, UINT nMessage, WPARAM, LPARAM)
{
    return nMessage == WM_INITDIALOG;
}

INT_PTR CALLBACK SetupProc(HWND hDlg, UINT nMessage, WPARAM wParam, LPARAM)
{
    switch (nMessage) {
    case WM_INITDIALOG:
        SetUp(hDlg, *g_pSetup);
        return TRUE;
    case WM_SIZE:
        PlaceList(hDlg);
        return FALSE;
    case WM_SHOWWINDOW:
        if (wParam)
            Refill(hDlg, *g_pSetup);
        return FALSE;
    case WM_DESTROY:
        SendMessageA(GetDlgItem(hDlg, IDC_HEADING), WM_SETFONT, 0, FALSE);
        DeleteObject(g_hHeadingFont);
        g_hHeadingFont = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

}   // namespace

HWND CreateBareNotice(HWND hParent, const BareSetup* pSetup)
{
    // The list is a common control, as the class library makes sure of
    // before it creates a dialog.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    g_pSetup = pSetup;
    return CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_UPGRADE_NOTICE),
                              hParent, pSetup ? SetupProc : BareProc, 0);
}

void InsertRows(HWND hList, const std::vector<std::string>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<char*>(rows[i].c_str());
        SendMessageA(hList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void PumpPending()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void PaintAll(HWND hWnd)
{
    RedrawWindow(hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();
}
