// The module's window object as the window commands reach it. Its class
// lies above the spine, so the composition root, which knows the class,
// supplies these three.
#pragma once

class CDialog;
class CxDialog;

// The window object as the class library's dialog it derives from.
CDialog& ModuleDialog(CxDialog& wnd);
// The object's hooks around showing and hiding.
void RunAfterShowHook(CxDialog& wnd);
void RunBeforeHideHook(CxDialog& wnd);
