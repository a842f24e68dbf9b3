// Finding the notice's window, for a host. "_CreateWindow" answers no
// window handle: the notice is the dialog (window class "#32770") that the
// thread which sent "_CreateWindow" created under the parent window object
// it named, owned by that object's window (a pop-up template) or its child
// (a template with WS_CHILD), and that holds the notes list IDC_NOTES_LIST
// (contract/NoticeIds.h). Its handle stays the same until the window is
// destroyed.
#pragma once

#include <windows.h>

// The notice's window under hParent, the window of the object that
// "_CreateWindow" was given (null for "0"), among the windows that the
// thread dwThreadId created (0: the calling thread, the one that sent
// "_CreateWindow"). Null when there is none: before "_CreateWindow", when
// template 261 is missing from the host's resources, once the window is
// destroyed.
HWND FindNoticeWindow(HWND hParent, DWORD dwThreadId = 0);
