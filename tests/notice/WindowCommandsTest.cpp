// The five window commands as the host sends them to the real module: their
// results and messages, and what each one does to the notice's window.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "afx/ExtensionModule.h"
#include "contract/NoticeIds.h"
#include "contract/NoticeWindow.h"
#include "contract/ParamList.h"
#include "host/instruments/WindowPicture.h"
#include "tests/afx/WindowTestKit.h"
#include "tests/notice/BusTap.h"
#include "tests/notice/ErrorBuffer.h"
#include "tests/notice/NoticeFixture.h"
#include "tests/support/GbkText.h"
#include "tests/support/PageEdgeParams.h"

namespace {

// Expected wherever a command reports nothing: the buffer then still holds the text it was filled
// with before the call.
const std::string kUntouched = ErrorBuffer::kUntouched;
// kNoList answers a null list. The other two answer a list that exists but is too short:
// _CreateWindow wants one text, _MoveWindow four.
const std::string kNoList = "参数表不能为空！";
const std::string kNeedOne = "参数表必须包含一个参数！";
const std::string kNeedFour = "参数表必须包含四个参数！";

// A parameter list of the texts given, or none at all.
struct Texts {
    // False makes Send pass a null list pointer. That differs from true with no texts, which
    // passes an empty list and can draw another message.
    bool bList;
    std::vector<std::string> texts;
};
const Texts kNone = {false, {}};

Texts List(std::vector<std::string> texts)
{
    return Texts{true, std::move(texts)};
}

struct Outcome {
    int nResult;
    GbkText error;   // the buffer's text, or kUntouched
};

class WindowCommands : public NoticeFixture {
protected:
    // Starting the host makes no window, so a test begins without a notice and calls CreateNotice
    // or OpenNotice itself when it needs one.
    void SetUp() override
    {
        NoticeFixture::SetUp();
        StartHost();
    }

    // Builds a fresh list and a fresh error buffer for each call, so no text or message carries
    // over from the command before. The call goes through the module's own key, as a host call
    // does.
    Outcome Send(const char* pszFunction, const Texts& texts)
    {
        CParamList params(kParamGrowBy);
        for (const std::string& text : texts.texts)
            params.AddString(text.c_str());
        ErrorBuffer error;
        int nResult = host.Module().Call(host.Module().Key().c_str(), pszFunction,
                                         texts.bList ? &params : nullptr, nullptr, 0, error.Get(),
                                         error.Size());
        return Outcome{nResult, error.Text()};
    }

    std::string FrameAddress() const { return std::to_string(reinterpret_cast<uintptr_t>(&frame)); }

    // Screen coordinates of the whole window, borders included. Without a window GetWindowRect
    // fails and the result stays all zero.
    RECT NoticeRect() const
    {
        RECT rc = {};
        GetWindowRect(Notice(), &rc);
        return rc;
    }
};

// Comparing bytes works because RECT is four LONGs without padding. The tests put the comparison
// inside EXPECT_TRUE: EXPECT_EQ compares within gtest's templates, where argument-dependent lookup
// does not find an operator from this unnamed namespace.
bool operator==(const RECT& a, const RECT& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Gives failure messages readable corners, such as "(10, 20) - (110, 70)".
std::string Describe(const RECT& rc)
{
    return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ") - (" +
           std::to_string(rc.right) + ", " + std::to_string(rc.bottom) + ")";
}

TEST_F(WindowCommands, BeforeCreateTheCommandsAnswerAndChangeNothing)
{
    // _CreateWindow is left out, being the one command that is meant to make a window.
    struct Case {
        const char* pszFunction;
        Texts texts;
        int nResult;
    } const cases[] = {
        {"_MoveWindow", List({"10", "20", "110", "70"}), 1},
        // Neither asks whether the window exists.
        {"_ShowWindow", kNone, 1},
        {"_HideWindow", kNone, 1},
        {"_SetWindowColor", List({"255"}), 0},
    };
    // Set up before the first command, so a query sent by one of the four would show in Calls().
    BusTap server(session->Communication());
    for (const Case& c : cases) {
        Outcome outcome = Send(c.pszFunction, c.texts);
        EXPECT_EQ(outcome.nResult, c.nResult) << c.pszFunction;
        EXPECT_EQ(outcome.error, kUntouched) << c.pszFunction;
        EXPECT_EQ(Notice(), nullptr) << c.pszFunction << " made a window";
    }
    EXPECT_TRUE(server.Calls().empty()) << "no query without a window";

    // Created afterwards, the notice has the template's size, not the one
    // the early move asked for.
    ASSERT_NO_FATAL_FAILURE(CreateNotice());
    // The template's 300 by 200 is in dialog units, which depend on the dialog's font.
    // MapDialogRect turns them into pixels, and the result is compared with the client area
    // because a template's size leaves out caption and borders.
    RECT rcTemplate = {0, 0, 300, 200};
    MapDialogRect(Notice(), &rcTemplate);
    RECT rcClient = {};
    GetClientRect(Notice(), &rcClient);
    EXPECT_EQ(rcClient.right, rcTemplate.right);
    EXPECT_EQ(rcClient.bottom, rcTemplate.bottom);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_FALSE(NoticeRect() == (RECT{10, 20, 110, 70}));
}

TEST_F(WindowCommands, MovePlacesTheWindowAtTheRectangle)
{
    struct Case {
        std::vector<std::string> texts;
        // The texts are left, top, right and bottom, not a position and a size: "10", "20", "110",
        // "70" must end at x = 110, whereas a width of 110 would end at 120. A negative left edge
        // is taken as it is.
        RECT rcExpected;
    } const cases[] = {
        {{"10", "20", "110", "70"}, {10, 20, 110, 70}},
        {{"0", "0", "640", "480"}, {0, 0, 640, 480}},
        {{"-30", "40", "370", "340"}, {-30, 40, 370, 340}},
        // Texts after the fourth are not read.
        {{"200", "150", "700", "500", "1", "2"}, {200, 150, 700, 500}},
    };
    // One window goes through the whole table, so each row starts from the rectangle of the row
    // before and a move that did nothing would be noticed.
    OpenNotice();
    for (const Case& c : cases) {
        Outcome moved = Send("_MoveWindow", List(c.texts));
        EXPECT_EQ(moved.nResult, 1);
        EXPECT_EQ(moved.error, kUntouched);
        EXPECT_TRUE(NoticeRect() == c.rcExpected)
            << Describe(NoticeRect()) << " for " << Describe(c.rcExpected);
    }
}

TEST_F(WindowCommands, CreateTakesTheFirstTextAsItsParentAndChecksItsList)
{
    struct Case {
        Texts texts;
        GbkText error;
    } const cases[] = {
        {kNone, kNoList},
        {List({}), kNeedOne},
    };
    // Made once and destroyed: the host now looks for the notice under the
    // frame, where a wrongly made one would be.
    ASSERT_NO_FATAL_FAILURE(CreateNotice());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    for (const Case& c : cases) {
        Outcome created = Send("_CreateWindow", c.texts);
        EXPECT_EQ(created.nResult, 0);
        EXPECT_EQ(created.error, c.error);
        EXPECT_EQ(Notice(), nullptr) << c.error;
    }

    Outcome created = Send("_CreateWindow", List({FrameAddress(), "12345"}));
    EXPECT_EQ(created.nResult, 1);
    EXPECT_EQ(created.error, kUntouched);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(GetWindow(Notice(), GW_OWNER), frame.GetSafeHwnd());
    EXPECT_FALSE(IsWindowVisible(Notice())) << "created hidden, shown only when asked";
}

TEST_F(WindowCommands, ASecondCreateWhileTheWindowLivesMakesNoOther)
{
    OpenNotice();
    HWND hNotice = Notice();
    // Counted once the first window is open, so just a further fill caused by the second
    // _CreateWindow can change it.
    int nFills = session->MainProgram().Fills();
    Outcome created = Send("_CreateWindow", List({FrameAddress()}));
    EXPECT_EQ(created.nResult, 1);
    EXPECT_EQ(created.error, kUntouched);
    EXPECT_EQ(Notice(), hNotice);
    EXPECT_EQ(session->MainProgram().Fills(), nFills) << "no second initialisation";
    ASSERT_NO_FATAL_FAILURE(CloseNotice());   // finds no other notice under the frame
}

TEST_F(WindowCommands, EachCommandAnswersItsListAsItsTableSays)
{
    struct Case {
        const char* pszFunction;
        Texts texts;
        int nResult;
        GbkText error;
    } const cases[] = {
        {"_MoveWindow", kNone, 0, kNoList},
        {"_MoveWindow", List({}), 0, kNeedFour},
        {"_MoveWindow", List({"10"}), 0, kNeedFour},
        {"_MoveWindow", List({"10", "20", "110"}), 0, kNeedFour},
        // Showing and hiding read no list.
        {"_ShowWindow", kNone, 1, kUntouched},
        {"_ShowWindow", List({"10", "20"}), 1, kUntouched},
        {"_HideWindow", kNone, 1, kUntouched},
        {"_HideWindow", List({"x"}), 1, kUntouched},
        {"_SetWindowColor", kNone, 0, kUntouched},
        {"_SetWindowColor", List({}), 0, kUntouched},
        {"_SetWindowColor", List({"255"}), 0, kUntouched},
    };
    OpenNotice();
    RECT rcBefore = NoticeRect();
    for (const Case& c : cases) {
        Outcome outcome = Send(c.pszFunction, c.texts);
        EXPECT_EQ(outcome.nResult, c.nResult) << c.pszFunction << " with " << c.texts.texts.size();
        EXPECT_EQ(outcome.error, c.error) << c.pszFunction << " with " << c.texts.texts.size();
        EXPECT_TRUE(NoticeRect() == rcBefore) << c.pszFunction << " moved the window";
        if (std::strcmp(c.pszFunction, "_HideWindow") == 0) {
            EXPECT_FALSE(IsWindowVisible(Notice()));
        } else if (std::strcmp(c.pszFunction, "_ShowWindow") == 0) {
            EXPECT_TRUE(IsWindowVisible(Notice()));
        }
    }
}

TEST_F(WindowCommands, NamesInAnotherLetterCaseAreNoCommand)
{
    const char* const names[] = {
        "_createwindow",   "_CREATEWINDOW",   "_Createwindow",   "_movewindow", "_MOVEWINDOW",
        "_showwindow",     "_SHOWWINDOW",     "_ShowWINDOW",     "_hidewindow", "_HIDEWINDOW",
        "_setwindowcolor", "_SetWindowcolor", "_SETWINDOWCOLOR",
    };
    OpenNotice();
    RECT rcBefore = NoticeRect();
    BusTap server(session->Communication());
    // Once while the notice is visible, once while it is hidden: neither a
    // show nor a hide, nor a move, nor a second window comes of any name.
    for (bool bVisible : {true, false}) {
        ASSERT_EQ((bVisible ? host.ShowNotice() : host.HideNotice()).nResult, 1);
        size_t nQueries = server.Calls().size();
        HWND hNotice = Notice();
        for (const char* pszName : names) {
            Outcome outcome = Send(pszName, List({FrameAddress(), "20", "110", "70"}));
            EXPECT_EQ(outcome.nResult, 0) << pszName;
            EXPECT_EQ(outcome.error, kUntouched) << pszName;
            EXPECT_EQ(IsWindowVisible(hNotice) != FALSE, bVisible) << pszName;
            EXPECT_TRUE(NoticeRect() == rcBefore) << pszName;
            EXPECT_EQ(Notice(), hNotice) << pszName;
        }
        EXPECT_EQ(server.Calls().size(), nQueries) << "no query came of another letter case";
    }
}

TEST_F(WindowCommands, SetWindowColorAnswersZeroAndChangesNothingVisible)
{
    const Texts lists[] = {kNone,         List({}),           List({"0"}),
                           List({"255"}), List({"16777215"}), List({"-1"}),
                           List({"red"}), List({"1", "2"})};
    for (const Texts& texts : lists) {
        Outcome outcome = Send("_SetWindowColor", texts);
        EXPECT_EQ(outcome.nResult, 0) << "before the window exists";
        EXPECT_EQ(outcome.error, kUntouched);
    }
    OpenNotice();
    // Nothing that blinks or follows the mouse may tell the pictures apart.
    SetFocus(Control(IDC_NOTES_LIST));
    PumpPending();
    WindowPicture before;
    ASSERT_TRUE(before.Take(Notice())) << before.Error();
    for (const Texts& texts : lists) {
        std::string what = texts.bList ? std::to_string(texts.texts.size()) + " texts" : "no list";
        Outcome outcome = Send("_SetWindowColor", texts);
        EXPECT_EQ(outcome.nResult, 0) << what;
        EXPECT_EQ(outcome.error, kUntouched) << what;
        PumpPending();
        WindowPicture after;
        ASSERT_TRUE(after.Take(Notice())) << after.Error();
        ASSERT_EQ(after.Width(), before.Width());
        ASSERT_EQ(after.Height(), before.Height());
        int nDifferent = 0;
        for (int y = 0; y < before.Height(); ++y)
            for (int x = 0; x < before.Width(); ++x)
                nDifferent += before.Pixel(x, y) != after.Pixel(x, y);
        EXPECT_EQ(nDifferent, 0) << what;
    }
}

// A host's text is read within its 1,024-byte slot and no further: one
// without a terminator there is no text, and the command answers as for a
// missing one. The last slot ends where an unreadable page begins, so a
// read past it would fault; one before it would read on into the next.
TEST_F(WindowCommands, AnUnterminatedTextIsReadNoFurtherThanItsSlot)
{
    struct Case {
        const char* pszFunction;
        std::vector<std::string> texts;
        int nUnterminated;
        int nResult;
        std::string error;
    } const cases[] = {
        {"_CreateWindow", {""}, 0, 0, kNeedOne},
        {"_SetWindowColor", {""}, 0, 0, kUntouched},
        {"_MoveWindow", {"10", "20", "110", ""}, 3, 0, kNeedFour},
        {"_MoveWindow", {"", "20", "110", "70"}, 0, 0, kNeedFour},
        {"_MoveWindow", {"10", "", "110", "70"}, 1, 0, kNeedFour},
    };
    OpenNotice();
    const HWND hNotice = Notice();
    const RECT rcBefore = NoticeRect();
    const int nFills = session->MainProgram().Fills();
    for (const Case& c : cases) {
        PageEdgeParams params(c.texts, c.nUnterminated);
        ASSERT_TRUE(params.IsReady()) << c.pszFunction;
        ErrorBuffer error;
        int nResult = host.Module().Call(host.Module().Key().c_str(), c.pszFunction, params.List(),
                                         nullptr, 0, error.Get(), error.Size());
        EXPECT_EQ(nResult, c.nResult) << c.pszFunction << ", text " << c.nUnterminated;
        EXPECT_EQ(error.Text(), c.error) << c.pszFunction << ", text " << c.nUnterminated;
        EXPECT_TRUE(NoticeRect() == rcBefore) << c.pszFunction << " moved the window";
        EXPECT_EQ(Notice(), hNotice) << c.pszFunction;
    }
    EXPECT_EQ(session->MainProgram().Fills(), nFills) << "no creation";

    // A text that ends on its slot's last byte is whole.
    PageEdgeParams edge({"10", "20", "110", std::string(1021, ' ') + "70"}, -1);
    ASSERT_TRUE(edge.IsReady());
    ErrorBuffer error;
    EXPECT_EQ(host.Module().Call(host.Module().Key().c_str(), "_MoveWindow", edge.List(), nullptr,
                                 0, error.Get(), error.Size()),
              1);
    EXPECT_EQ(error.Text(), kUntouched);
    EXPECT_TRUE(NoticeRect() == (RECT{10, 20, 110, 70})) << Describe(NoticeRect());
}

// "_CreateWindow" sent from a worker thread, the frame that the notice
// belongs to made by this thread, which pumps no messages for a while and
// then pumps. A child notice (a template with WS_CHILD) is created under a
// window of this thread, so the worker's call waits until this thread
// pumps; a pop-up, only owned by the frame, is made without it. Either way
// the notice is the worker's window.
struct WorkerCreate {
    NoticeHost* pHost;
    CWnd* pParent;
    HWND hParent;
    int nResult = 0;
    HWND hNotice = nullptr;
};

DWORD WINAPI CreateOnWorker(LPVOID pParameter)
{
    auto* pWork = static_cast<WorkerCreate*>(pParameter);
    pWork->nResult = pWork->pHost->CreateNotice(pWork->pParent).nResult;
    pWork->hNotice = FindNoticeWindow(pWork->hParent);
    return 0;
}

TEST_F(WindowCommands, CreateWindowFromAWorkerWaitsForTheParentsThreadOnlyForAChild)
{
    constexpr DWORD kNotPumpingMs = 500;
    struct Case {
        const char* pszTemplate;
        const char* pszLibrary;   // holding the template; null: the test host's
        bool bWaits;
    } const cases[] = {
        {"a pop-up", nullptr, false},
        {"a child", "ChildNotice.dll", true},
    };
    HINSTANCE hHostResources = AfxGetResourceHandle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTemplate);
        HMODULE hLibrary = nullptr;
        if (c.pszLibrary) {
            hLibrary = LoadLibraryA(c.pszLibrary);
            ASSERT_NE(hLibrary, nullptr) << c.pszLibrary;
            AfxSetResourceHandle(hLibrary);
        }
        WorkerCreate work{&host, &frame, frame.GetSafeHwnd()};
        HANDLE hThread = CreateThread(nullptr, 0, CreateOnWorker, &work, 0, nullptr);
        ASSERT_NE(hThread, nullptr);
        DWORD dwWait = WaitForSingleObject(hThread, kNotPumpingMs);
        EXPECT_EQ(dwWait == WAIT_TIMEOUT, c.bWaits)
            << (c.bWaits ? "_CreateWindow returned while the parent's thread pumped nothing"
                         : "_CreateWindow waited for the owner's thread");
        while (MsgWaitForMultipleObjects(1, &hThread, FALSE, 10000, QS_ALLINPUT) != WAIT_OBJECT_0)
            PumpPending();
        CloseHandle(hThread);
        AfxSetResourceHandle(hHostResources);
        EXPECT_EQ(work.nResult, 1);
        EXPECT_NE(work.hNotice, nullptr) << "the worker found the notice it made";
        EXPECT_EQ(FindNoticeWindow(frame.GetSafeHwnd()), nullptr)
            << "the notice is not this thread's, and it ended with the worker";
        if (hLibrary)
            FreeLibrary(hLibrary);
    }
}

}   // namespace
