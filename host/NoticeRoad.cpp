/*
 * Takes the module through one whole run in the host and reports each step as a line of text. Open
 * reads the scenario unless that is done, starts the services, loads and links the module, then
 * creates, places and shows the notice. RunScripted pictures the notice, presses its two buttons
 * and prints what each press caused; Finish prints what is left and takes everything down.
 * Counters of the message boxes and menu items already shown let the printing steps be called
 * repeatedly without telling anything twice.
 */
#include "host/NoticeRoad.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "host/ConsoleText.h"
#include "host/ExecutableDirectory.h"
#include "host/HostSession.h"
#include "host/InstalledService.h"
#include "host/MainFrame.h"
#include "host/MessageBoxCatcher.h"
#include "host/NoticeContents.h"
#include "host/NoticePlacement.h"
#include "host/ToolCallLog.h"
#include "host/ToolSettings.h"
#include "host/VersionStateFile.h"
#include "host/WindowPicture.h"
#include "notice/NoticeControls.h"

namespace {

// Control bytes (a line feed inside an answer field, the carriage return a
// row keeps) are written as escapes, so that one text stays one line.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        // Plain char may be signed: without the cast a GBK byte such as 0xB2 would be negative,
        // pass as less than 0x20 and be escaped.
        unsigned char b = static_cast<unsigned char>(c);
        if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (b < 0x20 || b == 0x7F) {
            // An escape takes five bytes with its terminator: byte 0x01 becomes a backslash, x, 0,
            // 1.
            char szEscape[8];
            std::snprintf(szEscape, sizeof szEscape, "\\x%02X", b);
            quoted += szEscape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string Number(long long n)
{
    return std::to_string(n);
}

std::string Times(int n)
{
    return Number(n) + (n == 1 ? " time" : " times");
}

std::string Rows(size_t n)
{
    return Number(static_cast<long long>(n)) + (n == 1 ? " row" : " rows");
}

std::string Result(const CommandResult& result)
{
    // A result of 1 without a text gives " -> 1"; a failure with one gives " -> 0, " and the
    // quoted text.
    return " -> " + Number(result.nResult) +
           (result.error.empty() ? std::string() : ", " + Quoted(result.error));
}

// More problems of one scenario are mostly one mistake repeated.
constexpr size_t kProblemsShown = 20;

// What reached the tool, argument by argument; the addresses it also
// records say nothing to a reader.
void PrintToolCall(const FieldRecord& call)
{
    long long nPid = call.GetNumber("pid");
    Say("  xStartUpgrade was called in process " + Number(nPid) +
        (nPid == static_cast<long long>(GetCurrentProcessId()) ? " (this one)" : ""));
    for (const auto& field : call.Fields()) {
        const std::string& name = field.first;
        // The process number is already told above, and names with a dot are the ones left out as
        // addresses.
        if (name == "pid" || name.find('.') != std::string::npos)
            continue;
        Say("    " + name + ": " + Quoted(field.second));
    }
}

}  // namespace

NoticeRoad::NoticeRoad(const HostOptions& options) : m_options(options) {}

// Defined here because deleting the owned session, service and logs needs their complete types,
// which the headers above supply.
NoticeRoad::~NoticeRoad() = default;

bool NoticeRoad::ReadScenario()
{
    m_session = std::make_unique<HostSession>(m_options.scenarioPath, m_options.scenarioGiven);
    const std::vector<std::string>& problems = m_session->Problems();
    // With 25 problems, 20 are printed and the last line speaks of 5 more.
    if (!problems.empty()) {
        for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i)
            Say(problems[i]);
        if (problems.size() > kProblemsShown)
            Say("and " + Number(static_cast<long long>(problems.size() - kProblemsShown)) +
                " more problems of the scenario");
        // Dropped so that a later Open reads the scenario again instead of running on a faulty
        // one.
        m_session.reset();
        return false;
    }
    const ScenarioFile& file = m_session->File();
    // Without a path from the options only the scenario's name is told; the encoding is mentioned
    // only when it is not GBK already.
    if (m_options.scenarioPath.empty())
        Say("scenario: " + file.Name());
    else if (file.Encoding() == ScenarioEncoding::kGbk)
        Say("scenario: " + file.Path());
    else
        Say("scenario: " + file.Path() + " (" + EncodingName(file.Encoding()) +
            ", read as GBK)");
    return true;
}

bool NoticeRoad::Open(CHostMainFrame& frame)
{
    // A scenario the caller has already read is used as it is.
    if (!m_session && !ReadScenario())
        return false;
    if (!StartServices())
        return false;

    // The services are up by now, since the module may call on them as soon as it is loaded and
    // shown.
    if (!m_host.Start()) {
        Say("cannot load " + ModuleFilePath() + ": " + m_host.Error());
        return false;
    }
    Say("loaded " + m_host.Module().Path() + ", linked under the key " +
        Quoted(m_host.Module().Key()));

    Say("_CreateWindow" + Result(m_host.CreateNotice(&frame)));
    // The command answers 1 whatever the creation gave, so the window itself decides here, not the
    // printed result.
    if (!m_host.NoticeWindow()) {
        Say("no notice window was created");
        return false;
    }
    // The offsets count from the frame's client area, while the command takes screen edges rather
    // than a size. With the client area at x = 200, an offset of 10 and a width of 400, left is
    // 210 and right is 610; the module subtracts them to get 400 back.
    POINT origin = {kNoticeOffsetX, kNoticeOffsetY};
    frame.ClientToScreen(&origin);
    RECT place = {origin.x, origin.y, origin.x + kNoticeWidth, origin.y + kNoticeHeight};
    Say("_MoveWindow (" + Number(place.left) + ", " + Number(place.top) + ", " +
        Number(place.right) + ", " + Number(place.bottom) + ")" +
        Result(m_host.MoveNotice(place.left, place.top, place.right, place.bottom)));
    ShowNotice();
    return true;
}

bool NoticeRoad::StartServices()
{
    ServiceOptions serviceOptions;
    serviceOptions.logPath = m_options.serviceLogPath;
    m_service = std::make_unique<InstalledService>(serviceOptions);
    // A service that does not start is only reported and the run goes on; tool settings that
    // cannot be written end it below.
    if (m_service->Start())
        Say("upgrade service \"_UpgradeService\": installed and running, its log " +
            m_service->LogPath());
    else
        Say("upgrade service \"_UpgradeService\": could not be " +
            std::string(m_service->IsInstalled() ? "started" : "installed") +
            "; the unload will find no service");

    // Takes the scenario file from the session, so the session must exist before the services are
    // started.
    m_toolSettings = std::make_unique<ToolSettings>(m_session->File(), ExecutableDirectory());
    m_toolCalls = std::make_unique<ToolCallLog>(ExecutableDirectory());
    if (!m_toolSettings->IsApplied()) {
        Say("cannot write the tool's settings " + m_toolSettings->Path());
        return false;
    }
    std::string settings;
    for (const std::string& line : m_toolSettings->Lines())
        settings += (settings.empty() ? "" : ", ") + line;
    Say("the tool's settings (Brenmoor.ini beside it): " +
        (settings.empty() ? std::string("none, its defaults") : settings));

    ForgetVersionState();
    // A missing folder is told but does not stop the run.
    if (!HasVersionStateFolder())
        Say("the current directory has no .\\Config\\Common: the notice cannot record its state");
    // Only a headless run has a catcher; otherwise the pointer stays null and the boxes are left
    // to the user.
    if (m_options.IsHeadless())
        m_catcher = std::make_unique<MessageBoxCatcher>();
    return true;
}

void NoticeRoad::ShowNotice()
{
    const CommunicationModule& communication = m_session->Communication();
    const TradingServer& server = m_session->Server();
    // Both counters are read before the notice is shown, so that the differences belong to this
    // showing alone: 2 calls before and 3 after are told as 1 time. This works because the notice
    // does its query before the show command returns.
    int nCalls = communication.DoFunctionCalls();
    int nRequests = server.Requests();
    Say("_ShowWindow" + Result(m_host.ShowNotice()));
    Say("  the version query called _Communication/_DoFunction " +
        Times(communication.DoFunctionCalls() - nCalls));
    // No new request means that the last request and answer, if there are any, are from earlier
    // and must not be printed as this one's.
    if (server.Requests() == nRequests) {
        const CommunicationScenario& scenario = m_session->CurrentScenario().communication;
        if (scenario.bDoFunctionFails)
            Say("  which failed without reaching the server: " + Quoted(scenario.failText));
        return;
    }
    Say("  the server was asked " + Quoted(server.LastRequest()));
    const char* pszLead = "  and answered ";
    for (const std::string& line : server.LastAnswer()) {
        Say(pszLead + Quoted(line));
        // Later lines are padded to stand under the first one.
        pszLead = "               ";
    }
}

bool NoticeRoad::RunScripted()
{
    HWND hNotice = m_host.NoticeWindow();
    WindowPicture picture;
    // Taken before the presses, so that it shows the notice as it first appeared. Saving is tried
    // only when the taking worked; a failure of either is told, and the script goes on.
    bool bPicture = picture.Take(hNotice) && picture.SavePng(m_options.picturePath);
    if (bPicture)
        Say("picture: " + m_options.picturePath + " (" + Number(picture.Width()) + " x " +
            Number(picture.Height()) + ")");
    else
        Say("no picture: " + picture.Error());

    PrintNotice();
    PressButton(kIdcStartUpgrade);
    // Printed straight after the press, so that the calls and boxes appear under the button that
    // caused them.
    PrintToolCalls();
    PrintMessageBoxes();
    PressButton(kIdcNormalOrder);
    PrintMenuItems();
    // Only the picture decides the result; a missing or disabled button does not make the script
    // fail.
    return bPicture;
}

void NoticeRoad::PrintNotice() const
{
    NoticeContents notice = ReadNotice(m_host.NoticeWindow());
    Say("the notice " + Quoted(notice.caption) + ":");
    for (const NoticeControl& text : notice.texts)
        Say("  " + std::string(text.pszRole) + " (" + Number(text.nId) + "): " +
            Quoted(text.text));
    Say("  list (" + Number(kIdcNotesList) + "), column " + Quoted(notice.listHeading) + ", " +
        Rows(notice.rows.size()) + ":");
    // Rows are numbered from 1, and the byte count is that of the raw text: "ab" with a carriage
    // return counts 3 bytes, though the escape makes it look like 4.
    for (size_t i = 0; i < notice.rows.size(); ++i)
        Say("    " + Number(static_cast<long long>(i + 1)) + ": " + Quoted(notice.rows[i]) +
            " (" + Number(static_cast<long long>(notice.rows[i].size())) + " bytes)");
    for (const NoticeControl& button : notice.buttons)
        Say("  button " + Quoted(button.text) + " (" + Number(button.nId) + ", " +
            button.pszRole + "): " + (button.bEnabled ? "enabled" : "disabled"));
}

// Presses a button only if it exists and is enabled, and tells which case it was. The click is
// sent, not posted, so the notice has handled it when this returns and the printing steps can
// follow at once.
void NoticeRoad::PressButton(unsigned nId)
{
    HWND hButton = GetDlgItem(m_host.NoticeWindow(), static_cast<int>(nId));
    std::string name = Quoted(WindowText(hButton)) + " (" + Number(nId) + ")";
    if (!hButton) {
        Say("press " + Number(nId) + ": the notice has no such button");
    } else if (!IsWindowEnabled(hButton)) {
        Say("press " + name + ": disabled, not pressed");
    } else {
        Say("press " + name);
        // The click a user makes: the button itself tells the notice.
        SendMessageA(hButton, BM_CLICK, 0, 0);
    }
}

// Tells whether there were new calls, which Finish needs to know if the run did anything.
bool NoticeRoad::PrintToolCalls()
{
    // Null when the run ended before the services were started.
    if (!m_toolCalls)
        return false;
    std::vector<FieldRecord> calls = m_toolCalls->NewCalls();
    for (const FieldRecord& call : calls)
        PrintToolCall(call);
    return !calls.empty();
}

void NoticeRoad::PrintMessageBoxes()
{
    if (!m_catcher)
        return;
    const std::vector<CaughtBox>& boxes = m_catcher->Boxes();
    // The counter is a member and moves with each line: with 1 box shown and 3 caught, two are
    // printed and the next call starts after the third.
    for (; m_nBoxesShown < boxes.size(); ++m_nBoxesShown)
        Say("  message box " + Quoted(boxes[m_nBoxesShown].caption) + ": " +
            Quoted(boxes[m_nBoxesShown].text) + ", answered OK");
}

void NoticeRoad::PrintMenuItems()
{
    // Needs the session, so it must run before Finish lets go of it.
    const std::vector<std::string>& items = m_session->FrameWindow().SelectedItems();
    for (; m_nMenuItemsShown < items.size(); ++m_nMenuItemsShown)
        Say("  _FrameWindow recorded _SelectMenuItem(" + Quoted(items[m_nMenuItemsShown]) + ")");
}

void NoticeRoad::HideNotice()
{
    if (!m_host.NoticeWindow())
        return;
    Say("_HideWindow" + Result(m_host.HideNotice()));
    // Asks the window itself, because the hide command answers 1 without checking the outcome.
    Say(std::string("  the notice is ") +
        (IsWindowVisible(m_host.NoticeWindow()) ? "still visible" : "hidden"));
}

// Ends the run from whatever point it reached, so each part is tested before use. The module is
// stopped while the session and the service still exist, and the service log is read after that,
// so that it includes what the unload caused.
void NoticeRoad::Finish()
{
    // A headless run has already printed these after each press; without a session there is
    // nothing to print from.
    if (m_session && !m_options.IsHeadless()) {
        Say("what the presses of the run did:");
        // Remembered because printing moves the counter: if it has not moved and no tool call was
        // new, no press had an effect to tell.
        size_t nBefore = m_nMenuItemsShown;
        bool bToolCalled = PrintToolCalls();
        PrintMenuItems();
        if (!bToolCalled && m_nMenuItemsShown == nBefore)
            Say("  nothing: no button was pressed");
    }
    PrintVersionState();
    if (m_host.IsStarted()) {
        m_host.Stop();
        Say("unloaded the module");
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
    if (ReadVersionState(value))
        Say(std::string("iVerSionState in ") + kVersionStateFile + ": " + Quoted(value));
    else
        Say(std::string("iVerSionState in ") + kVersionStateFile + ": not written");
}

void NoticeRoad::PrintServiceLog() const
{
    if (!m_service || !m_service->IsInstalled())
        return;
    DWORD dwSelf = GetCurrentProcessId();
    int nHeard = 0;
    for (const std::string& line : m_service->LogLines()) {
        ServiceLogEntry entry;
        // The log can hold lines of other processes, so a line counts only if it parses and
        // carries this process's number.
        if (ParseServiceLogLine(line, entry) && entry.dwProcessId == dwSelf) {
            Say("the upgrade service logged for process " + Number(dwSelf) + ": " + line);
            ++nHeard;
        }
    }
    // Reached only with an installed service, so this line means silence, not a missing service.
    if (nHeard == 0)
        Say("the upgrade service logged nothing for process " + Number(dwSelf));
}
