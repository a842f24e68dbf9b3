// What the notice shows, read back from its windows: the texts of its
// controls, the rows of its list and the state of its buttons.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct NoticeControl {
    unsigned nId;
    const char* pszRole;   // what the control is for, in the host's words
    std::string text;      // GBK, as the control holds it
    bool bEnabled;
};

struct NoticeContents {
    std::string caption;
    std::vector<NoticeControl> texts;   // heading, labels and edits
    std::string listHeading;            // the heading of the list's column
    std::vector<std::string> rows;
    std::vector<NoticeControl> buttons;   // start, normal order
};

// The contents of the notice window; empty for a window that is not there.
NoticeContents ReadNotice(HWND hNotice);

// The list's rows, in order.
std::vector<std::string> ListRows(HWND hList);

// A window's text (GBK); empty for no window.
std::string WindowText(HWND hWnd);
