// A host with the real module loaded, linked and driving its notice under a
// main frame window of its own, answering from one scenario.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "host/MainFrame.h"
#include "host/NoticeHost.h"

class NoticeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a session on the scenario file (bin/scenarios/<name>), or on
    // the embedded default for an empty name, and loads the module.
    void StartHost(const std::string& scenario = std::string());
    // "_CreateWindow", "_MoveWindow" and "_ShowWindow", as the client does.
    void OpenNotice();

    HWND Notice() const { return host.NoticeWindow(); }
    HWND Control(int nId) const { return GetDlgItem(Notice(), nId); }
    std::vector<std::string> ListRows() const;
    bool StartButtonEnabled() const;

    std::unique_ptr<HostSession> session;
    CHostMainFrame frame;
    NoticeHost host;
};
