/*
 * Keeps the argument of each OnIdle call, in order, for inspection.
 */
#pragma once

#include <vector>

#include "afx/WinApp.h"

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("ControlsTest") {}
    BOOL OnIdle(LONG lCount) override;

    std::vector<LONG> idleCounts;
};

extern TestApp theApp;
