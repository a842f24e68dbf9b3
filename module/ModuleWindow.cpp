/*
 * Plain functions that reach a window's CDialog base and its show and hide hooks.
 */
#include "frame/ModuleWindow.h"

#include "controls/CxDialog.h"

CDialog& ModuleDialog(CxDialog& wnd)
{
    return wnd;
}

void RunAfterShowHook(CxDialog& wnd)
{
    wnd.OnAfterShow();
}

void RunBeforeHideHook(CxDialog& wnd)
{
    wnd.OnBeforeHide();
}
