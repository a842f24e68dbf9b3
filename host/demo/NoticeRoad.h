// One run of the host along the notice's road. Open: the upgrade service
// installed and started for the run, the tool's answers set from the
// scenario, the host's modules answering from it, the module loaded from
// beside the executable and linked, and its notice created, placed and
// shown under the main frame (the version query runs). Headless, the
// scripted part: the notice's picture and contents, a press of each button.
// At the end the notice is hidden, the module unloaded (it tells the
// service) and what the service heard from this process is shown. Every
// step prints what happened.
#pragma once

#include <memory>
#include <string>

#include "host/demo/HostOptions.h"
#include "host/sim/NoticeHost.h"

class CHostMainFrame;
class HostSession;
class InstalledService;
class MessageBoxCatcher;
class ToolCallLog;
class ToolSettings;

class NoticeRoad {
public:
    explicit NoticeRoad(const HostOptions& options);
    ~NoticeRoad();
    NoticeRoad(const NoticeRoad&) = delete;
    NoticeRoad& operator=(const NoticeRoad&) = delete;

    // The scenario read and checked, before anything is set up; false with
    // every problem printed when the run cannot go on with it.
    bool ReadScenario();
    // Up to the notice on the screen, after ReadScenario; false when the run
    // cannot go on (a module that does not load or link).
    bool Open(CHostMainFrame& frame);
    // The picture, the notice's contents and the two presses; false when
    // the picture cannot be taken or written.
    bool RunScripted();
    // "_HideWindow", while the frame still stands.
    void HideNotice();
    // The state file, the presses of an interactive run, the unload and the
    // service's log; the service and the tool's settings go back to how
    // they were.
    void Finish();

private:
    bool StartServices();
    void ShowNotice();
    void PressButton(unsigned nId);
    // False when the tool was not called since the last look.
    bool PrintToolCalls();
    void PrintMessageBoxes();
    void PrintMenuItems();
    void PrintVersionState() const;
    void PrintServiceLog() const;

    HostOptions m_options;
    // Declared in the order of setting up: the module goes first, then the
    // host's modules, the tool's settings and the service.
    std::unique_ptr<InstalledService> m_service;
    std::unique_ptr<ToolSettings> m_toolSettings;
    std::unique_ptr<ToolCallLog> m_toolCalls;
    std::unique_ptr<HostSession> m_session;
    std::unique_ptr<MessageBoxCatcher> m_catcher;
    NoticeHost m_host;
    size_t m_nBoxesShown = 0;
    size_t m_nMenuItemsShown = 0;
};
