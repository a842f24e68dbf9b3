// The message-sequence checker on records made by hand, where a fault would
// let every table in the suite pass what it should not; and its recorder on
// a real window and its parent.
#include "tests/support/MessageSequence.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Once WM_NCPAINT is filtered out, WM_SHOWWINDOW, mark 7 and WM_COMMAND stand at seen positions 0,
// 1 and 2. A list in also can bring WM_NCPAINT back.
const std::vector<SeenMessage> kSeen = {
    {WM_SHOWWINDOW, kSent, TRUE, 0},
    {WM_NCPAINT, kSent, 1, 0},   // named by no table below
    {7, kMark, 0, 0},
    {WM_COMMAND, kPosted | kParent, MAKEWPARAM(5, BN_CLICKED), 0x1234},
};

TEST(MatchSequence, TablesPassOnlyWhatTheySay)
{
    const ExpectedMessage show = {WM_SHOWWINDOW, kSent | kWParam, TRUE, 0};
    const ExpectedMessage mark = {7, kMark, 0, 0};
    const ExpectedMessage click = {WM_COMMAND, kPosted | kParent | kWParam | kLParam,
                                   MAKEWPARAM(5, BN_CLICKED), 0x1234};
    struct Case {
        const char* pszWhat;
        MessageTable table;
        std::vector<UINT> also;
        bool bMatches;
    } const cases[] = {
        {"the whole record", {show, mark, click}, {}, true},
        {"an optional entry missing",
         {show, {WM_SIZE, kSent | kOptional, 0, 0}, mark, click},
         {},
         true},
        {"an optional entry present",
         {show, mark, {click.message, click.flags | kOptional, click.wParam, click.lParam}},
         {},
         true},
        {"a message neither names", {show, mark, click}, {WM_MOVE}, true},
        {"a message left out of the table, and so not looked at", {show, mark}, {}, true},
        {"a message of also left out", {show, mark, click}, {WM_NCPAINT}, false},
        {"a mark left out", {show, click}, {}, false},
        {"a message missing at the end", {show, mark, click, show}, {}, false},
        {"out of order", {mark, show, click}, {}, false},
        {"another wParam", {{WM_SHOWWINDOW, kSent | kWParam, FALSE, 0}, mark, click}, {}, false},
        {"another lParam",
         {show, mark, {WM_COMMAND, click.flags, click.wParam, 0x4321}},
         {},
         false},
        {"lParam not pinned", {show, mark, {WM_COMMAND, kPosted | kParent, 0, 0}}, {}, true},
        {"sent for posted", {show, mark, {WM_COMMAND, kSent | kParent, 0, 0}}, {}, false},
        {"not to the parent", {show, mark, {WM_COMMAND, kPosted, 0, 0}}, {}, false},
        {"inside another send", {{WM_SHOWWINDOW, kSent | kDefault, 0, 0}, mark, click}, {}, false},
        {"another mark", {show, {8, kMark, 0, 0}, click}, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<bool>(MatchSequence(kSeen, c.table, c.also)), c.bMatches)
            << c.pszWhat;
}

TEST(MatchSequence, TheReportNamesTheFirstDifferenceAndBothSequences)
{
    std::string report = MatchSequence(kSeen, {{WM_SHOWWINDOW, kSent, 0, 0},
                                               {WM_COMMAND, kSent | kParent, 0, 0}})
                             .message();
    EXPECT_NE(report.find("first difference: expected #1 WM_COMMAND sent to the parent, seen #1 "
                          "mark 7"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("expected:\n   0 WM_SHOWWINDOW sent\n > 1 WM_COMMAND"), std::string::npos)
        << report;
    EXPECT_NE(report.find("posted to the parent wParam=0x5 lParam=0x1234"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("WM_NCPAINT"), std::string::npos) << "only the table's messages";
}

// A window that, given WM_USER, sends itself WM_USER + 1 and its parent
// WM_USER + 2.
LRESULT CALLBACK ChainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The parent has this same procedure; WM_USER + 1 and WM_USER + 2 do not enter the branch, so
    // the chain ends after one step.
    if (message == WM_USER) {
        SendMessageA(hWnd, WM_USER + 1, 0, 0);
        SendMessageA(GetParent(hWnd), WM_USER + 2, 0, 0);
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

TEST(MessageSequence, RecordsSendsPostsTheParentAndSendsInsideSends)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ChainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "MessageSequenceTest";
    ASSERT_TRUE(RegisterClassA(&wc));
    HWND hParent = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                   nullptr, nullptr, wc.hInstance, nullptr);
    HWND hChild = CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD, 0, 0, 10, 10, hParent, nullptr,
                                  wc.hInstance, nullptr);
    ASSERT_TRUE(hParent && hChild);
    {
        MessageSequence seq(hChild);
        SendMessageA(hChild, WM_USER, 1, 2);
        PostMessageA(hChild, WM_USER + 3, 4, 5);
        seq.Mark(9);
        MSG msg;
        while (PeekMessageA(&msg, hChild, WM_USER + 3, WM_USER + 3, PM_REMOVE))
            DispatchMessageA(&msg);
        const MessageTable expected = {
            {WM_USER, kSent | kWParam | kLParam, 1, 2},
            {WM_USER + 1, kSent | kDefault, 0, 0},
            {WM_USER + 2, kSent | kParent, 0, 0},
            {9, kMark, 0, 0},
            {WM_USER + 3, kPosted | kWParam | kLParam, 4, 5},
        };
        EXPECT_TRUE(seq.Matches(expected));
    }
    DestroyWindow(hParent);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

}   // namespace
