// The afx tests' application object: the one AfxGetApp answers.
#include "afx/WinApp.h"

CWinApp theWindowTestApp("WindowTests");
