// The notice's list of rows: filled from a text, and kept under the
// heading.
#pragma once

#include <windows.h>

class CListCtrl;
class CWnd;

// One row per line of the text (cut as NoticeRowCutter cuts it), appended
// after the rows the list holds. A list on screen is not redrawn row by
// row: it repaints once, when the rows are in.
void FillNotesList(CListCtrl& list, const char* pszText);

// The same after emptying the list, within the one repaint.
void RefillNotesList(CListCtrl& list, const char* pszText);

// Places the list 105 pixels below the top of the dialog's window and 4
// pixels inside its other edges, measured in the dialog's client area:
// figures at 96 DPI, scaled to nDpi, the DPI the dialog is drawn at.
void LayoutNotesList(CWnd& dialog, CListCtrl& list, UINT nDpi);
