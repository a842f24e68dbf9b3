// The handle maps. Windows attached to an object are in the permanent map,
// which the whole process shares; wrappers made for handles that nobody
// attached are temporary, belong to the thread that asked, and are freed
// when that thread goes idle.
#pragma once

#include <windows.h>

#include "afx/AfxApi.h"

class CWnd;
class CDC;
class CGdiObject;

// Permanent windows: FALSE from Add when the window already has an object
// or memory runs out.
bool AfxAddPermanentWnd(HWND hWnd, CWnd* pWnd);
void AfxRemovePermanentWnd(HWND hWnd, CWnd* pWnd);
CWnd* AfxLookupPermanentWnd(HWND hWnd);

// Temporaries of the calling thread; Make creates the wrapper on first use.
CWnd* AfxTempWnd(HWND hWnd);
CDC* AfxTempDC(HDC hDC);
CGdiObject* AfxTempGdiObject(HGDIOBJ hObject);
