// The window commands the host sends under the module's own key.
#include "contract/DecimalText.h"
#include "controls/CxDialog.h"
#include "frame/ModuleFrame.h"
#include "frame/ParamCheck.h"
#include "frame/WindowColor.h"

namespace {

int CreateNoticeWindow(CxDialog& wnd, UINT nTemplateId, CParamList* pParams, char* pszError,
                       int nErrorSize)
{
    if (!HasParams(pParams, 1, kTextNeedOneParam, pszError, nErrorSize))
        return 0;
    if (wnd.OnExtraQuery(kQueryRefusesCreation, 0)) {
        CopyErrorText(kTextNoticeBusy, pszError, nErrorSize);
        return 0;
    }
    // Host and module share one class library: the host names its own
    // window object by address.
    CWnd* pParent = ParseAddress<CWnd>(pParams->GetTerminatedAt(0));
    // A window that no longer exists counts as none: the system destroyed
    // it when the thread that created it exited, and the class library
    // detaches the object from the dead handle.
    wnd.Create(MAKEINTRESOURCEA(LOWORD(nTemplateId)), pParent);
    return 1;
}

int MoveNoticeWindow(CxDialog& wnd, CParamList* pParams, char* pszError, int nErrorSize)
{
    if (!HasParams(pParams, 4, kTextNeedFourParams, pszError, nErrorSize))
        return 0;
    if (!::IsWindow(wnd.GetSafeHwnd()))
        return 1;
    int nLeft = ParseDecimal(pParams->GetTerminatedAt(0));
    int nTop = ParseDecimal(pParams->GetTerminatedAt(1));
    int nRight = ParseDecimal(pParams->GetTerminatedAt(2));
    int nBottom = ParseDecimal(pParams->GetTerminatedAt(3));
    wnd.MoveWindow(nLeft, nTop, nRight - nLeft, nBottom - nTop, TRUE);
    return 1;
}

int ShowNoticeWindow(CxDialog& wnd)
{
    // Showing a hidden window sends WM_SHOWWINDOW synchronously, within
    // this call, so the notice's reaction is complete before the hook runs.
    wnd.ShowWindow(SW_SHOW);
    wnd.OnAfterShow();
    return 1;
}

int HideNoticeWindow(CxDialog& wnd)
{
    wnd.OnBeforeHide();
    wnd.ShowWindow(SW_HIDE);
    return 1;
}

int SetNoticeWindowColor(CxDialog& wnd, CParamList* pParams)
{
    const char* pszColor = pParams ? pParams->GetTerminatedAt(0) : nullptr;
    if (pszColor)
        ApplyWindowColor(&wnd, static_cast<COLORREF>(ParseDecimal(pszColor)));
    return 0;
}

}   // namespace

int ModuleDoDataTransfer(const char* pszFunction, CParamList* pParams, char*, int, char* pszError,
                         int nErrorSize)
{
    const ModuleRegistration& reg = GetModuleRegistration();
    if (!reg.pWnd)
        return 0;
    CxDialog& wnd = *reg.pWnd;
    if (SameBusName(pszFunction, "_CreateWindow"))
        return CreateNoticeWindow(wnd, reg.nTemplateId, pParams, pszError, nErrorSize);
    if (SameBusName(pszFunction, "_MoveWindow"))
        return MoveNoticeWindow(wnd, pParams, pszError, nErrorSize);
    if (SameBusName(pszFunction, "_ShowWindow"))
        return ShowNoticeWindow(wnd);
    if (SameBusName(pszFunction, "_HideWindow"))
        return HideNoticeWindow(wnd);
    if (SameBusName(pszFunction, "_SetWindowColor"))
        return SetNoticeWindowColor(wnd, pParams);
    return 0;
}
