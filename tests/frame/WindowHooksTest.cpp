// The window commands against a window object of the test's own, registered
// in a static copy of the module: the notice leaves the show and hide hooks
// empty, so only an object that overrides them shows when they run. And
// without a window object no command does anything.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "contract/NoticeIds.h"
#include "controls/CxDialog.h"
#include "frame/ModuleFrame.h"
#include "host/sim/MainFrame.h"
#include "module/CxDialogWindow.h"
#include "tests/afx/WindowTestKit.h"

namespace {

// What the window looked like as each hook ran.
struct HookSeen {
    std::string hook;
    bool bVisible;
    size_t nLogged;   // messages logged before the hook ran
};

class HookedDialog : public CxDialog {
public:
    HookedDialog() : CxDialog(IDD_UPGRADE_NOTICE, nullptr) {}

    void OnAfterShow() override { Note("OnAfterShow"); }
    void OnBeforeHide() override { Note("OnBeforeHide"); }

    const MessageLog* pLog = nullptr;
    std::vector<HookSeen> seen;

private:
    void Note(const char* pszHook)
    {
        seen.push_back({pszHook, IsWindowVisible() != FALSE, pLog ? pLog->Messages().size() : 0});
    }
};

int Command(const char* pszFunction, CParamList* pParams, char* pszError = nullptr,
            int nErrorSize = 0)
{
    return DoDataTransfer(kModuleKey, pszFunction, pParams, nullptr, 0, pszError, nErrorSize);
}

// The first WM_SHOWWINDOW of the window in the log, from the given place on;
// the log's length when there is none.
size_t FindShowWindow(const MessageLog& log, HWND hWnd, size_t nFrom)
{
    const std::vector<LoggedMessage>& messages = log.Messages();
    for (size_t i = nFrom; i < messages.size(); ++i)
        if (messages[i].hwnd == hWnd && messages[i].message == WM_SHOWWINDOW)
            return i;
    return messages.size();
}

class WindowHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame("Host", 0, 0, 640, 480));
        RegisterModule(kModuleKey, &ModuleHostLink(), &dialog, IDD_UPGRADE_NOTICE);
        RegisterWindowCalls(&CxDialogWindowCalls());
    }
    void TearDown() override
    {
        dialog.DestroyWindow();
        frame.DestroyWindow();
        RegisterModule(nullptr, nullptr, nullptr, 0);
        RegisterWindowCalls(nullptr);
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
    EXPECT_TRUE(dialog.seen.empty()) << "creating runs no hook";

    MessageLog log;
    dialog.pLog = &log;
    ASSERT_EQ(Command("_ShowWindow", nullptr), 1);
    ASSERT_EQ(dialog.seen.size(), 1u);
    EXPECT_EQ(dialog.seen[0].hook, "OnAfterShow");
    EXPECT_TRUE(dialog.seen[0].bVisible);
    size_t nShow = FindShowWindow(log, hWnd, 0);
    EXPECT_LT(nShow, dialog.seen[0].nLogged) << "the window was shown before the hook";

    ASSERT_EQ(Command("_HideWindow", nullptr), 1);
    ASSERT_EQ(dialog.seen.size(), 2u);
    EXPECT_EQ(dialog.seen[1].hook, "OnBeforeHide");
    EXPECT_TRUE(dialog.seen[1].bVisible);
    size_t nHide = FindShowWindow(log, hWnd, nShow + 1);
    ASSERT_LT(nHide, log.Messages().size()) << "no WM_SHOWWINDOW for the hide";
    EXPECT_EQ(log.Messages()[nHide].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_GE(nHide, dialog.seen[1].nLogged) << "the window was hidden after the hook";
    EXPECT_FALSE(IsWindowVisible(hWnd));
    dialog.pLog = nullptr;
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

}  // namespace
