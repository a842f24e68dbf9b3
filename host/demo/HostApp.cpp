#include "host/demo/HostApp.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/demo/ConsoleText.h"
#include "host/demo/NoticeRoad.h"
#include "host/instruments/VisibleFonts.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/HostDpi.h"
#include "host/sim/NoticePlacement.h"
#include "host/sim/SystemErrorText.h"

namespace {

// The exit statuses: 2 for a command line that is wrong (an unknown
// argument, a missing value, a path an option names that cannot be
// written); 1 for a run that cannot go on with what it finds (the
// scenario file or what it holds, the executable's folder, the display,
// the module), whether before anything was set up or on the way.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

std::string DisplayProblem(DWORD dwError)
{
    std::string problem = "cannot open the display: the main frame window cannot be created";
    if (dwError != 0)
        return problem + ": " + SystemErrorText(dwError);
    // Wine's window driver says nothing through GetLastError when the X
    // server is not there.
    const char* pszDisplay = std::getenv("DISPLAY");
    if (!pszDisplay || !*pszDisplay)
        return problem + " (DISPLAY is not set, and this Wine prefix has no null graphics "
                         "driver for runs without a display)";
    return problem +
           " (the window driver gave no reason: is there an X server at DISPLAY=" + pszDisplay +
           "?)";
}

}   // namespace

CHostApp::CHostApp() : CWinApp("HostClient") {}

CHostApp::~CHostApp() = default;

BOOL CHostApp::InitInstance()
{
    std::vector<std::string> args(__argv + 1, __argv + __argc);
    std::string error;
    if (!ParseHostOptions(args, HostCaller::FromEnvironment(), m_options, error)) {
        Say(error);
        Say("--help tells the options");
        m_nExitCode = kExitUsage;
        return FALSE;
    }
    if (m_options.bHelp) {
        Say(HostUsage());
        return FALSE;
    }
    if (!CheckHostOptionPaths(m_options, error)) {
        Say(error);
        m_nExitCode = kExitUsage;
        return FALSE;
    }
    if (!CheckHostOptionDpi(m_options, HostWindowDpi(nullptr), error)) {
        Say(error);
        m_nExitCode = kExitFailed;
        return FALSE;
    }
    std::string problem = ExecutableDirectoryProblem();
    if (!problem.empty()) {
        Say(problem);
        m_nExitCode = kExitFailed;
        return FALSE;
    }
    m_pRoad = std::make_unique<NoticeRoad>(m_options);
    if (!m_pRoad->ReadScenario()) {
        m_pRoad.reset();
        m_nExitCode = kExitFailed;
        return FALSE;
    }
    // Before the first window: the host scales its own figures, and the
    // module its own, by the DPI their windows are drawn at.
    DeclareDpiAware();
    const RECT rcFrame = FrameRectAt(HostWindowDpi(nullptr), WorkAreaOf(nullptr));
    SetLastError(0);
    if (!m_frame.CreateFrame("HostClient", rcFrame.left, rcFrame.top, rcFrame.right - rcFrame.left,
                             rcFrame.bottom - rcFrame.top)) {
        Say(DisplayProblem(GetLastError()));
        m_pRoad.reset();
        m_nExitCode = kExitFailed;
        return FALSE;
    }
    if (VisibleFontFamilies() == 0) {
        Say("no font is visible to Wine: the notice cannot be drawn (its edits would fault); "
            "install fonts-wqy-microhei and fonts-wine (./scripts/setup.sh does)");
        m_pRoad.reset();
        m_nExitCode = kExitFailed;
        return FALSE;
    }
    m_frame.m_bQuitOnDestroy = true;
    m_frame.m_onClose = [this] {
        if (m_pRoad)
            m_pRoad->HideNotice();
    };
    m_pMainWnd = &m_frame;
    m_frame.ShowWindow(SW_SHOW);
    m_frame.UpdateWindow();

    if (!m_pRoad->Open(m_frame)) {
        m_nExitCode = kExitFailed;
        return FALSE;
    }
    if (m_options.nEndAfterSeconds) {
        m_frame.CloseAfter(m_options.nEndAfterSeconds * 1000);
        Say("the notice is up: the run ends in " + std::to_string(m_options.nEndAfterSeconds) +
            " s, or when the main window is closed");
    } else if (!m_options.IsHeadless()) {
        Say("the notice is up: close the main window to end the run");
    }
    return TRUE;
}

BOOL CHostApp::OnIdle(LONG lCount)
{
    BOOL bMore = CWinApp::OnIdle(lCount);
    // Idle for the first time: everything that showing the notice caused
    // has been handled and painted.
    if (m_options.IsHeadless() && m_pRoad && !m_bScriptedRun) {
        m_bScriptedRun = true;
        if (!m_pRoad->RunScripted())
            m_nExitCode = kExitFailed;
        m_frame.PostMessage(WM_CLOSE);
    }
    return bMore;
}

int CHostApp::ExitInstance()
{
    if (::IsWindow(m_frame.GetSafeHwnd()))
        m_frame.DestroyWindow();
    if (m_pRoad) {
        m_pRoad->Finish();
        m_pRoad.reset();
    }
    int nCode = CWinApp::ExitInstance();
    return m_nExitCode ? m_nExitCode : nCode;
}
