#include "host/demo/NoticeRoad.h"

#include <windows.h>

#include <vector>

#include "contract/NoticeIds.h"
#include "host/demo/ConsoleText.h"
#include "host/demo/RoadReport.h"
#include "host/instruments/ChineseGlyphs.h"
#include "host/instruments/InstalledService.h"
#include "host/instruments/MessageBoxCatcher.h"
#include "host/instruments/NoticeContents.h"
#include "host/instruments/ToolCallLog.h"
#include "host/instruments/ToolSettings.h"
#include "host/instruments/VersionStateFile.h"
#include "host/instruments/WindowPicture.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/HostSession.h"
#include "host/sim/MainFrame.h"
#include "host/sim/NoticePlacement.h"

NoticeRoad::NoticeRoad(const HostOptions& options) : m_options(options) {}

NoticeRoad::~NoticeRoad() = default;

bool NoticeRoad::ReadScenario()
{
    if (m_options.bScenarioByName &&
        GetFileAttributesA(m_options.scenarioPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        Say(UnknownScenarioProblem(m_options.scenarioGiven, m_options.relativeTo));
        return false;
    }
    m_session = std::make_unique<HostSession>(m_options.scenarioPath, m_options.scenarioGiven);
    if (!m_session->Problems().empty()) {
        ReportScenarioProblems(m_session->Problems());
        m_session.reset();
        return false;
    }
    const ScenarioFile& file = m_session->File();
    // Named as the user named it: the temporary folder that a script may
    // run the host from is nothing of theirs.
    if (m_options.scenarioPath.empty())
        ReportScenario(file.Name(), "");
    else if (m_options.bScenarioByName)
        ReportScenario("the shipped " + file.Name(), "");
    else
        ReportScenario(file.Name(), file.Encoding() == ScenarioEncoding::kGbk
                                        ? ""
                                        : EncodingName(file.Encoding()));
    return true;
}

bool NoticeRoad::Open(CHostMainFrame& frame)
{
    if (!m_session && !ReadScenario())
        return false;
    if (!StartServices())
        return false;

    if (!m_host.Start()) {
        ReportModuleNotLoaded(ModuleFilePath(), m_host.Error());
        return false;
    }
    ReportModuleLoaded(m_host.Module().Path(), m_host.Module().Key());

    ReportCommand("_CreateWindow", m_host.CreateNotice(&frame));
    if (!m_host.NoticeWindow()) {
        ReportNoNoticeWindow();
        return false;
    }
    if (!FontDrawsChinese(m_host.NoticeWindow()))
        ReportNoChineseFont();
    ReportDpi(frame.Dpi());
    RECT place = {};
    CommandResult moved = m_host.PlaceNotice(frame, &place);
    ReportMove(place, moved);
    // A per-monitor host moved to a monitor of another DPI places the
    // notice again, at the new DPI.
    frame.m_onDpiChanged = [this, &frame] {
        ReportDpi(frame.Dpi());
        RECT again = {};
        CommandResult result = m_host.PlaceNotice(frame, &again);
        ReportMove(again, result);
    };
    ShowNotice();
    return true;
}

bool NoticeRoad::StartServices()
{
    ServiceOptions serviceOptions;
    serviceOptions.logPath = m_options.serviceLogPath;
    m_service = std::make_unique<InstalledService>(serviceOptions);
    // A service that does not start is reported and the run goes on, whereas unwritten tool
    // settings end it.
    bool bStarted = m_service->Start();
    ReportService(bStarted, m_service->IsInstalled(), m_service->LogPath());

    m_toolSettings = std::make_unique<ToolSettings>(m_session->File(), ExecutableDirectory());
    m_toolCalls = std::make_unique<ToolCallLog>(ExecutableDirectory());
    if (!m_toolSettings->IsApplied()) {
        ReportToolSettingsNotWritten(m_toolSettings->Path());
        return false;
    }
    ReportToolSettings(m_toolSettings->Lines());

    ForgetVersionState();
    if (!HasVersionStateFolder())
        ReportNoStateFolder();
    // In an interactive run m_catcher stays null, and PrintMessageBoxes then does nothing.
    if (m_options.IsHeadless())
        m_catcher = std::make_unique<MessageBoxCatcher>();
    return true;
}

void NoticeRoad::ShowNotice()
{
    const CommunicationModule& communication = m_session->Communication();
    const TradingServer& server = m_session->Server();
    // The counters run on through the session, so only the difference belongs to this showing: 2
    // before and 3 after means one call.
    int nCalls = communication.DoFunctionCalls();
    int nRequests = server.Requests();
    ReportCommand("_ShowWindow", m_host.ShowNotice());
    ReportQueryCalls(communication.DoFunctionCalls() - nCalls);
    // With the count unchanged no request reached the server, and its last exchange would not
    // belong to this query.
    if (server.Requests() == nRequests) {
        const CommunicationScenario& scenario = m_session->CurrentScenario().communication;
        if (scenario.bDoFunctionFails)
            ReportQueryFailedBeforeServer(scenario.failText);
        return;
    }
    ReportServerExchange(server.LastRequest(), server.LastAnswer());
}

bool NoticeRoad::RunScripted()
{
    HWND hNotice = m_host.NoticeWindow();
    WindowPicture picture;
    // Taken before the presses, which may change what the notice shows. A failed picture does not
    // stop the script; it only decides the result.
    bool bPicture = picture.Take(hNotice) && picture.SavePng(m_options.picturePath);
    if (bPicture)
        ReportPicture(m_options.picturePath, picture.Width(), picture.Height());
    else
        ReportNoPicture(picture.Error());

    ReportNotice(ReadNotice(hNotice), IDC_NOTES_LIST);
    PressButton(IDC_START_UPGRADE);
    PrintToolCalls();
    PrintMessageBoxes();
    PressButton(IDC_NORMAL_ORDER);
    PrintMenuItems();
    return bPicture;
}

void NoticeRoad::PressButton(unsigned nId)
{
    HWND hButton = GetDlgItem(m_host.NoticeWindow(), static_cast<int>(nId));
    if (!hButton) {
        ReportPressMissing(nId);
        return;
    }
    // Read before the click, whose handling may change it. A disabled button is reported but not
    // clicked. SendMessageA returns only when the click has been handled, so the caller can print
    // its effects at once.
    bool bEnabled = IsWindowEnabled(hButton) != FALSE;
    ReportPress(WindowText(hButton), nId, bEnabled);
    // The click a user makes: the button itself tells the notice.
    if (bEnabled)
        SendMessageA(hButton, BM_CLICK, 0, 0);
}

bool NoticeRoad::PrintToolCalls()
{
    if (!m_toolCalls)
        return false;
    std::vector<FieldRecord> calls = m_toolCalls->NewCalls();
    for (const FieldRecord& call : calls)
        ReportToolCall(call);
    return !calls.empty();
}

void NoticeRoad::PrintMessageBoxes()
{
    if (!m_catcher)
        return;
    const std::vector<CaughtBox>& boxes = m_catcher->Boxes();
    // Goes on where the last call stopped: with 1 of 3 boxes shown, it prints the second and
    // third.
    for (; m_nBoxesShown < boxes.size(); ++m_nBoxesShown)
        ReportMessageBox(boxes[m_nBoxesShown]);
}

void NoticeRoad::PrintMenuItems()
{
    const std::vector<std::string>& items = m_session->FrameWindow().SelectedItems();
    for (; m_nMenuItemsShown < items.size(); ++m_nMenuItemsShown)
        ReportMenuItem(items[m_nMenuItemsShown]);
}

void NoticeRoad::HideNotice()
{
    if (!m_host.NoticeWindow())
        return;
    ReportCommand("_HideWindow", m_host.HideNotice());
    ReportHidden(IsWindowVisible(m_host.NoticeWindow()) != FALSE);
}

void NoticeRoad::Finish()
{
    // A headless run has already printed its presses in RunScripted.
    if (m_session && !m_options.IsHeadless()) {
        ReportPressesHeading();
        // "Nothing pressed" needs both signs: no new tool call and a menu counter that did not
        // move.
        size_t nBefore = m_nMenuItemsShown;
        bool bToolCalled = PrintToolCalls();
        PrintMenuItems();
        if (!bToolCalled && m_nMenuItemsShown == nBefore)
            ReportNothingPressed();
    }
    PrintVersionState();
    // The module stops while the session it works with still exists, and before the service's log
    // is read, so that what its unloading tells the service can appear there. The resets come last
    // because the printing above needs these objects.
    if (m_host.IsStarted()) {
        m_host.Stop();
        ReportUnloaded();
    }
    PrintServiceLog();
    m_catcher.reset();
    m_session.reset();
    m_toolCalls.reset();
    m_toolSettings.reset();
    m_service.reset();
}

void NoticeRoad::PrintVersionState() const
{
    std::string value;
    bool bWritten = ReadVersionState(value);
    ReportVersionState(bWritten, value);
}

void NoticeRoad::PrintServiceLog() const
{
    if (!m_service || !m_service->IsInstalled())
        return;
    DWORD dwSelf = GetCurrentProcessId();
    int nHeard = 0;
    for (const std::string& line : m_service->LogLines()) {
        ServiceLogEntry entry;
        // The log can hold lines of other processes; only those with this process's id are shown
        // and counted, and a line that does not parse is skipped.
        if (ParseServiceLogLine(line, entry) && entry.dwProcessId == dwSelf) {
            ReportServiceLogLine(dwSelf, line);
            ++nHeard;
        }
    }
    if (nHeard == 0)
        ReportServiceLogNothing(dwSelf);
}
