// A host with the real module loaded, linked and driving its notice under a
// main frame window of its own, answering from one scenario.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/instruments/MessageBoxCatcher.h"
#include "host/sim/HostSession.h"
#include "host/sim/MainFrame.h"
#include "host/sim/NoticeHost.h"
#include "tests/support/GbkText.h"

class NoticeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a session on the scenario file (bin/scenarios/<name>), or on
    // the embedded default for an empty name, and loads the module.
    void StartHost(const std::string& scenario = std::string());
    // The same on the embedded default, with the module loaded from that
    // file rather than from beside the executable.
    void StartHostWithModule(const std::string& modulePath);
    // "_CreateWindow" under the main frame: the notice initialises itself.
    void CreateNotice();
    // "_CreateWindow", "_MoveWindow" and "_ShowWindow", as the client does.
    void OpenNotice();
    // Destroys the notice's window, so that the next opening initialises a
    // new one from what the host answers then.
    void CloseNotice();

    Scenario& Scene() { return session->CurrentScenario(); }
    // "_DoFunction" calls so far: one for every version query.
    int Queries() const { return session->Communication().DoFunctionCalls(); }

    HWND Notice() const { return host.NoticeWindow(); }
    HWND Control(int nId) const { return GetDlgItem(Notice(), nId); }
    // The notice's GBK texts, printed readable when a comparison fails.
    GbkTexts ListRows() const;
    bool StartButtonEnabled() const;
    GbkText ControlText(int nId) const;
    // A control's window rectangle in the notice's client coordinates.
    RECT PlaceInNotice(HWND hControl) const;
    // BM_CLICK, as a click of the mouse: the button notifies the notice.
    void Press(int nId);

    // Answers every box the notice shows; no test waits for a person.
    MessageBoxCatcher boxes;
    std::unique_ptr<HostSession> session;
    CHostMainFrame frame;
    NoticeHost host;
};
