/*
 * Offers a window's dialog base and its show and hide hooks as one constant table of functions.
 */
#include "module/CxDialogWindow.h"

#include "controls/CxDialog.h"

namespace {

CDialog& AsDialog(CxDialog& wnd)
{
    return wnd;
}

void AfterShow(CxDialog& wnd)
{
    wnd.OnAfterShow();
}

void BeforeHide(CxDialog& wnd)
{
    wnd.OnBeforeHide();
}

// Positional: AfterShow and BeforeHide share a signature, so swapping them would still compile.
const ModuleWindowCalls kCalls = {AsDialog, AfterShow, BeforeHide};

}  // namespace

const ModuleWindowCalls& CxDialogWindowCalls()
{
    return kCalls;
}
