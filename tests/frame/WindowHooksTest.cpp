// The window commands against a window object of the test's own, registered
// in a static copy of the module: the notice leaves the show and hide hooks
// empty, so only an object that overrides them shows when they run. And
// without a window object no command does anything.
#include <gtest/gtest.h>

#include <cstdint>

#include "contract/NoticeIds.h"
#include "controls/CxDialog.h"
#include "frame/ModuleFrame.h"
#include "host/sim/MainFrame.h"
#include "tests/afx/WindowTestKit.h"
#include "tests/support/MessageSequence.h"

namespace {

// Marks among the window's messages: each hook as it ran, with the window
// visible or not, and the return of a command.
enum : UINT {
    kAfterShowWhileVisible = 1,
    kAfterShowWhileHidden,
    kBeforeHideWhileVisible,
    kBeforeHideWhileHidden,
    kCommandReturned,
};

class HookedDialog : public CxDialog {
public:
    HookedDialog() : CxDialog(IDD_UPGRADE_NOTICE, nullptr) {}

    void OnAfterShow() override { Note(kAfterShowWhileVisible, kAfterShowWhileHidden); }
    void OnBeforeHide() override { Note(kBeforeHideWhileVisible, kBeforeHideWhileHidden); }

    MessageSequence* pSeq = nullptr;
    int nHooks = 0;

private:
    void Note(UINT nVisible, UINT nHidden)
    {
        ++nHooks;
        if (pSeq)
            pSeq->Mark(IsWindowVisible() ? nVisible : nHidden);
    }
};

int Command(const char* pszFunction, CParamList* pParams, char* pszError = nullptr,
            int nErrorSize = 0)
{
    return DoDataTransfer(kModuleKey, pszFunction, pParams, nullptr, 0, pszError, nErrorSize);
}

class WindowHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame("Host", 0, 0, 640, 480));
        RegisterModule(kModuleKey, &ModuleHostLink(), &dialog, IDD_UPGRADE_NOTICE);
    }
    void TearDown() override
    {
        dialog.DestroyWindow();
        frame.DestroyWindow();
        RegisterModule(nullptr, nullptr, nullptr, 0);
    }

    CHostMainFrame frame;
    HookedDialog dialog;
};

TEST_F(WindowHooks, AfterShowRunsOnceTheWindowIsVisibleAndBeforeHideWhileItStillIs)
{
    CParamList params(kParamGrowBy);
    params.AddLong(static_cast<long>(reinterpret_cast<uintptr_t>(&frame)));
    ASSERT_EQ(Command("_CreateWindow", &params), 1);
    HWND hWnd = dialog.GetSafeHwnd();
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(dialog.nHooks, 0) << "creating runs no hook";

    MessageSequence seq(hWnd);
    dialog.pSeq = &seq;
    ASSERT_EQ(Command("_ShowWindow", nullptr), 1);
    seq.Mark(kCommandReturned);
    ASSERT_EQ(Command("_HideWindow", nullptr), 1);
    seq.Mark(kCommandReturned);
    dialog.pSeq = nullptr;

    // The window is shown before the hook runs, and hidden after it.
    const MessageTable showThenHide = {
        {WM_SHOWWINDOW, kSent | kWParam | kLParam, TRUE, 0},
        {kAfterShowWhileVisible, kMark, 0, 0},
        {kCommandReturned, kMark, 0, 0},
        {kBeforeHideWhileVisible, kMark, 0, 0},
        {WM_SHOWWINDOW, kSent | kWParam | kLParam, FALSE, 0},
        {kCommandReturned, kMark, 0, 0},
    };
    EXPECT_TRUE(seq.Matches(showThenHide));
    EXPECT_EQ(dialog.nHooks, 2);
    EXPECT_FALSE(IsWindowVisible(hWnd));
}

TEST(WindowCommandsWithoutAWindowObject, EveryCommandAnswersZeroAndWritesNothing)
{
    RegisterModule(kModuleKey, &ModuleHostLink(), nullptr, IDD_UPGRADE_NOTICE);
    CParamList four(kParamGrowBy);
    for (const char* pszText : {"10", "20", "110", "70"})
        four.AddString(pszText);
    for (const char* pszFunction :
         {"_CreateWindow", "_MoveWindow", "_ShowWindow", "_HideWindow", "_SetWindowColor"}) {
        for (CParamList* pParams : {static_cast<CParamList*>(nullptr), &four}) {
            char szError[64] = "untouched";
            EXPECT_EQ(Command(pszFunction, pParams, szError, sizeof szError), 0) << pszFunction;
            EXPECT_STREQ(szError, "untouched") << pszFunction;
        }
    }
    RegisterModule(nullptr, nullptr, nullptr, 0);
}

}   // namespace
