#include "host/demo/HostApp.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "host/demo/ConsoleText.h"
#include "host/demo/NoticeRoad.h"
#include "host/sim/NoticePlacement.h"

namespace {
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
}  // namespace

CHostApp::CHostApp() : CWinApp("HostClient") {}

CHostApp::~CHostApp() = default;

BOOL CHostApp::InitInstance()
{
    std::vector<std::string> args(__argv + 1, __argv + __argc);
    std::string error;
    if (!ParseHostOptions(args, m_options, error)) {
        Say(error);
        Say(HostUsage());
        m_nExitCode = kExitUsage;
        return FALSE;
    }
    if (!m_frame.CreateFrame("HostClient", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight)) {
        Say("cannot create the main frame window, error " + std::to_string(GetLastError()));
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

    m_pRoad = std::make_unique<NoticeRoad>(m_options);
    if (!m_pRoad->Open(m_frame)) {
        m_nExitCode = kExitFailed;
        return FALSE;
    }
    if (!m_options.IsHeadless())
        Say("the notice is up: close the main window to end the run");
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
