// The host client's application object: its InitInstance sets up the main
// frame and follows the notice's road up to the notice on the screen; the
// library's message pump (CWinApp::Run) then runs the host, so the notice's
// messages pass its PreTranslateMessage. Interactive, the run ends when the
// user closes the frame; headless, the scripted part runs once the pump
// first goes idle and closes the frame itself. Closing the frame hides the
// notice; ExitInstance unloads the module and shows what the upgrade
// service heard.
#pragma once

#include <memory>

#include "afx/WinApp.h"
#include "host/demo/HostOptions.h"
#include "host/sim/MainFrame.h"

class NoticeRoad;

class CHostApp : public CWinApp {
public:
    CHostApp();
    ~CHostApp() override;

    BOOL InitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    int ExitInstance() override;

private:
    HostOptions m_options;
    CHostMainFrame m_frame;
    std::unique_ptr<NoticeRoad> m_pRoad;
    bool m_bScriptedRun = false;
    int m_nExitCode = 0;
};
