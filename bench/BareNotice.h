// The platform's own way to the notice's pictures, for the benchmarks'
// references: the dialog of the notice's template (261, from the bench's
// own resources, as the host carries it) made by the dialog manager with a
// procedure of its own. Bare, it does nothing; set up, it shows what the
// notice shows, set the plainest way: the edits' texts, the list's styles,
// column and rows, the heading's font and the list's place (at creation and
// at each size), the rows filled again with redraw off at each showing.
// Its buttons stay the system's own.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct BareSetup {
    std::string runningVersion;
    std::string newVersion;
    std::vector<std::string> rows;   // filled at creation and at each showing
    int nColumnWidth = 800;          // the notice's
};

// The dialog under the parent, hidden; with a setup (which must outlive the
// window), set up. Null when the dialog manager made none.
HWND CreateBareNotice(HWND hParent, const BareSetup* pSetup);

// The rows sent one by one, as they are, to an empty list view
// (LVM_INSERTITEM): the platform's plainest way to a list's rows.
void InsertRows(HWND hList, const std::vector<std::string>& rows);

// Every paint that the window and its children wait for, done now, then
// whatever they posted meanwhile.
void PaintAll(HWND hWnd);
// Whatever is posted to the thread's windows.
void PumpPending();
