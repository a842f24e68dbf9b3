// A family test dialog, open and active for one test.
#pragma once

#include <gtest/gtest.h>

#include "tests/afx/WindowTestKit.h"
#include "tests/controls/TestDialog.h"

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Open());
        PumpPending();
    }
    void TearDown() override
    {
        ::ReleaseCapture();
        dlg.DestroyWindow();
        PumpPending();
        AfxDeleteTempMaps();
    }

    // A key message posted to the focus window, through the application's
    // pump (which offers it to the dialog first).
    void Key(UINT message, WPARAM vk)
    {
        ::PostMessageA(::GetFocus(), message, vk, 1);
        PumpPending();
    }

    TestDialog dlg;
};
