#include "afx/WinApp.h"

namespace {
// The host's application object: the pump that the notice's keyboard
// handling and idle processing go through.
CWinApp theApp("NoticeTest");
}   // namespace
