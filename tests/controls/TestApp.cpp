// The test executable plays the host: it has the process's application
// object, whose idle calls are counted.
#include "tests/controls/TestApp.h"

TestApp theApp;

BOOL TestApp::OnIdle(LONG lCount)
{
    idleCounts.push_back(lCount);
    return CWinApp::OnIdle(lCount);
}
