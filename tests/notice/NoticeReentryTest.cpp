// The notice in a host that pumps messages inside its services and with an
// upgrade tool that runs a message loop of its own: whatever arrives during
// the version query or the tool's call is ignored, or held and done when
// the call ends. The host here lies in a folder of its own, with the
// pumping tool beside it as Brenmoor.dll; every case leaves the host's
// allocator balanced.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contract/NoticeIds.h"
#include "contract/ParamList.h"
#include "host/sim/ExecutableDirectory.h"
#include "tests/afx/WindowTestKit.h"
#include "tests/notice/BusTap.h"
#include "tests/notice/NoticeFixture.h"
#include "tests/notice/NoticeTexts.h"
#include "tests/notice/PostedCalls.h"
#include "tests/notice/ToolFiles.h"
#include "tests/support/GbkText.h"
#include "tests/support/MessageSequence.h"

namespace {

using Rows = GbkTexts;

// Marks among the notice's messages: a version query as the server
// received it, with the notice not yet visible or visible already; the
// return of the host's command.
enum : UINT { kQueryWhileHidden = 1, kQueryWhileVisible, kCommandReturned };

// Looked at beside a table's own: a show, hide or close, or a query, that
// the table leaves out fails it.
const std::vector<UINT> kShowingMessages = {WM_SHOWWINDOW, WM_CLOSE};

class NoticeReentry : public NoticeFixture {
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        StartHost();
        Scene().update.iVersionState = 1;
    }

    void TearDown() override
    {
        server.reset();
        if (session)
            ExpectAllocatorBalanced("at the end");
        NoticeFixture::TearDown();
    }

    // Every block the module took from the host's allocator went back once,
    // its guards intact.
    void ExpectAllocatorBalanced(const std::string& what) const
    {
        const GuardAllocator& allocator = session->Allocator();
        EXPECT_TRUE(allocator.Clean()) << what << ": " << allocator.LiveBlocks() << " blocks live, "
                                       << allocator.Counts().nUnknownFrees << " unknown frees, "
                                       << allocator.Counts().nDoubleFrees << " double frees, "
                                       << allocator.Counts().nGuardViolations << " guards written";
    }

    // From now on the host's "_DoFunction" pumps this thread's messages once
    // the server has answered, before it returns: as a host that waits for
    // the server does. Each query leaves its mark when a sequence is given.
    void PumpInsideQueries(MessageSequence* pSeq = nullptr)
    {
        server = std::make_unique<BusTap>(session->Communication());
        server->OnCall([this, pSeq](const TappedCall& call) {
            if (call.function != "_DoFunction")
                return;
            if (pSeq)
                pSeq->Mark(IsWindowVisible(Notice()) ? kQueryWhileVisible : kQueryWhileHidden);
            PumpPending();
        });
    }

    // The calls the pumping tool logged since the test began.
    std::vector<FieldRecord> ToolCalls() const { return LoggedToolCalls(ExecutableDirectory()); }

    ToolFilesAside toolFiles{ExecutableDirectory()};
    PostedCalls later;
    std::unique_ptr<BusTap> server;
};

// The texts the tool is given; the record's own fields but the sixth.
const char* const kToolTexts[] = {"arg1", "arg2", "arg3", "arg4",  "arg5",
                                  "arg6", "arg7", "arg9", "arg10", "arg11"};

TEST_F(NoticeReentry, APressWhileTheToolRunsStartsNoSecondUpgrade)
{
    struct Case {
        const char* pszResult;
        size_t nBoxes;   // the tool's one failure shows one box
    } const cases[] = {{"1", 0}, {"0", 1}};
    OpenNotice();
    for (const Case& c : cases) {
        ToolAnswer answer(ExecutableDirectory(), c.pszResult, "升级失败");
        ASSERT_TRUE(answer.IsWritten());
        size_t nCalls = ToolCalls().size();
        size_t nBoxes = boxes.Boxes().size();
        // Dispatched by the tool's own loop, while its call runs.
        PostMessageA(Control(IDC_START_UPGRADE), BM_CLICK, 0, 0);
        Press(IDC_START_UPGRADE);

        std::vector<FieldRecord> calls = ToolCalls();
        ASSERT_EQ(calls.size(), nCalls + 1) << "Result=" << c.pszResult;
        EXPECT_EQ(calls.back().GetNumber("depth"), 1) << "Result=" << c.pszResult;
        EXPECT_EQ(boxes.Boxes().size(), nBoxes + c.nBoxes) << "Result=" << c.pszResult;
        EXPECT_TRUE(StartButtonEnabled()) << "the next press starts the tool again";
        ExpectAllocatorBalanced(std::string("Result=") + c.pszResult);
    }
    // Once the call is over, a press works as before.
    size_t nCalls = ToolCalls().size();
    Press(IDC_START_UPGRADE);
    EXPECT_EQ(ToolCalls().size(), nCalls + 1);
}

TEST_F(NoticeReentry, AShowingWhileTheToolRunsLeavesTheToolsArgumentsAsTheyWere)
{
    Scene().update.upgradePath = "D:\\Up\\6.2\\";
    Scene().answer3001.path = "D:\\Up\\6.2\\";
    Scene().answer3001.bPathLine = true;
    OpenNotice();
    Scene().answer3001.path = "E:\\Nested\\";
    Scene().answer3001.notes = "工具运行时的回答";
    Rows rowsBefore = ListRows();
    int nQueries = Queries();

    later.Post([this] {
        EXPECT_EQ(host.HideNotice().nResult, 1);
        EXPECT_EQ(host.ShowNotice().nResult, 1);
    });
    Press(IDC_START_UPGRADE);
    EXPECT_EQ(later.Waiting(), 0u) << "the tool's loop ran the host's commands";

    std::vector<FieldRecord> calls = ToolCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Get("arg7"), "D:/Up/6.2/");
    for (const char* pszArgument : kToolTexts)
        EXPECT_EQ(calls[0].Get(std::string(pszArgument) + ".after"), calls[0].Get(pszArgument))
            << pszArgument << " changed under the tool";
    EXPECT_EQ(Queries(), nQueries) << "no query while the tool runs";
    EXPECT_TRUE(IsWindowVisible(Notice())) << "the host's last command holds";
    EXPECT_EQ(ListRows(), rowsBefore) << "the showing's rows wait for the next showing";

    // The next showing queries and shows what the server says now.
    ASSERT_EQ(host.HideNotice().nResult, 1);
    ASSERT_EQ(host.ShowNotice().nResult, 1);
    EXPECT_EQ(Queries(), nQueries + 1);
    EXPECT_EQ(ListRows(), (Rows{"工具运行时的回答"}));
    Press(IDC_START_UPGRADE);
    calls = ToolCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].Get("arg7"), "E:/Nested/");
}

TEST_F(NoticeReentry, AHideOrCloseDuringTheQueryTakesEffectWhenTheQueryEnds)
{
    struct Case {
        const char* pszWhat;
        std::function<void()> command;
        MessageTable sequence;   // of the show, up to its return
    } const cases[] = {
        {"_HideWindow",
         [this] { EXPECT_EQ(host.HideNotice().nResult, 1); },
         {{WM_SHOWWINDOW, kSent | kWParam | kLParam, TRUE, 0},
          {kQueryWhileHidden, kMark, 0, 0},
          {WM_SHOWWINDOW, kSent | kWParam | kLParam, FALSE, 0},
          {kCommandReturned, kMark, 0, 0}}},
        {"WM_CLOSE",
         [this] { SendMessageA(Notice(), WM_CLOSE, 0, 0); },
         // The close ends the dialog once the show has made it visible;
         // ending a dialog hides it by its position, not by a show.
         {{WM_SHOWWINDOW, kSent | kWParam | kLParam, TRUE, 0},
          {kQueryWhileHidden, kMark, 0, 0},
          {WM_CLOSE, kSent | kDefault, 0, 0},
          {WM_WINDOWPOSCHANGING, kSent, 0, 0},
          {WM_WINDOWPOSCHANGED, kSent, 0, 0},
          {WM_WINDOWPOSCHANGING, kSent, 0, 0},
          {WM_WINDOWPOSCHANGED, kSent, 0, 0},
          {kCommandReturned, kMark, 0, 0}}},
    };
    for (const Case& c : cases) {
        CreateNotice();
        ASSERT_EQ(host.MoveNotice(100, 80, 600, 420).nResult, 1);
        HWND hNotice = Notice();
        int nQueries = Queries();
        {
            MessageSequence seq(hNotice);
            PumpInsideQueries(&seq);
            later.Post(c.command);
            EXPECT_EQ(host.ShowNotice().nResult, 1) << c.pszWhat;
            seq.Mark(kCommandReturned);
            EXPECT_TRUE(seq.Matches(c.sequence, kShowingMessages)) << c.pszWhat;
            EXPECT_FALSE(IsWindowVisible(hNotice)) << c.pszWhat << ": hidden as the show returns";
            server.reset();
        }
        PumpPending();
        EXPECT_FALSE(IsWindowVisible(hNotice)) << c.pszWhat << ": and afterwards";
        EXPECT_EQ(Queries(), nQueries + 1) << c.pszWhat;

        // A show afterwards shows it again, as ever.
        ASSERT_EQ(host.ShowNotice().nResult, 1);
        EXPECT_TRUE(IsWindowVisible(hNotice)) << c.pszWhat;
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
        ExpectAllocatorBalanced(c.pszWhat);
    }
}

TEST_F(NoticeReentry, AShowDuringTheQueryCancelsAHideHeldBeforeIt)
{
    CreateNotice();
    PumpInsideQueries();
    later.Post([this] {
        EXPECT_EQ(host.HideNotice().nResult, 1);
        EXPECT_EQ(host.ShowNotice().nResult, 1);
    });
    ASSERT_EQ(host.ShowNotice().nResult, 1);
    PumpPending();
    EXPECT_TRUE(IsWindowVisible(Notice())) << "the host's last command was a show";
    EXPECT_EQ(Queries(), 1);
}

TEST_F(NoticeReentry, ANestedShowDuringTheQueryRunsNoSecondQuery)
{
    CreateNotice();
    HWND hNotice = Notice();
    Scene().answer3001.notes = "先到的回答";
    MessageSequence seq(hNotice);
    PumpInsideQueries(&seq);
    later.Post([this] {
        Scene().answer3001.notes = "后到的回答";
        EXPECT_EQ(host.ShowNotice().nResult, 1);
    });
    ASSERT_EQ(host.ShowNotice().nResult, 1);
    seq.Mark(kCommandReturned);

    // The nested show is one of the window's own inside the first: it
    // waits for the query under way and asks nothing itself.
    const MessageTable show = {
        {WM_SHOWWINDOW, kSent | kWParam | kLParam, TRUE, 0},
        {kQueryWhileHidden, kMark, 0, 0},
        {WM_SHOWWINDOW, kSent | kDefault | kWParam | kLParam, TRUE, 0},
        {kCommandReturned, kMark, 0, 0},
    };
    EXPECT_TRUE(seq.Matches(show, kShowingMessages));
    EXPECT_EQ(Queries(), 1);
    EXPECT_EQ(ListRows(), (Rows{"先到的回答"})) << "the one answer is the one shown";
    EXPECT_TRUE(IsWindowVisible(hNotice));
}

TEST_F(NoticeReentry, APressDuringTheQueryReachesNoTool)
{
    CreateNotice();
    ASSERT_TRUE(StartButtonEnabled()) << "the host offers an upgrade before the query";
    PumpInsideQueries();
    later.Post([this] { SendMessageA(Control(IDC_START_UPGRADE), BM_CLICK, 0, 0); });
    ASSERT_EQ(host.ShowNotice().nResult, 1);
    PumpPending();
    EXPECT_EQ(later.Waiting(), 0u) << "the press was dispatched inside the query";
    EXPECT_TRUE(ToolCalls().empty());
    EXPECT_TRUE(boxes.Boxes().empty());

    // Pressed after the query, the tool gets the server's answer.
    Press(IDC_START_UPGRADE);
    EXPECT_EQ(ToolCalls().size(), 1u);
}

TEST_F(NoticeReentry, AShowCommandAfterAnOwnersShowingIsTheNewestCommand)
{
    CreateNotice();
    HWND hNotice = Notice();
    // The owner restored: a showing that no "_ShowWindow" made, whose query
    // holds the hide that arrives meanwhile for the next pump.
    PumpInsideQueries();
    later.Post([this] { EXPECT_EQ(host.HideNotice().nResult, 1); });
    SendMessageA(hNotice, WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
    EXPECT_EQ(later.Waiting(), 0u) << "the hide came during the owner's showing";
    EXPECT_EQ(Queries(), 1);

    // The host shows the notice before that pump: its show is the newest.
    server.reset();
    ASSERT_EQ(host.ShowNotice().nResult, 1);
    EXPECT_TRUE(IsWindowVisible(hNotice)) << "as the show returns";
    PumpPending();
    EXPECT_TRUE(IsWindowVisible(hNotice)) << "and once the queue is pumped";
    EXPECT_EQ(Queries(), 2);
}

TEST_F(NoticeReentry, APressOrAShowWhileTheHostFillsTheRecordWaitsForIt)
{
    // The host pumps inside "_GetLoginInfo": the record holds the host's
    // data but not yet the login details the request line needs.
    BusTap login(session->GlobalData());
    login.OnCall([](const TappedCall& call) {
        if (call.function == "_GetLoginInfo")
            PumpPending();
    });
    later.Post([this] {
        SendMessageA(Control(IDC_START_UPGRADE), BM_CLICK, 0, 0);
        EXPECT_EQ(host.ShowNotice().nResult, 1);
    });
    CreateNotice();
    EXPECT_EQ(later.Waiting(), 0u) << "the press and the show came during the creation";
    EXPECT_TRUE(ToolCalls().empty()) << "no tool with a half-filled record";
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Queries(), 0) << "no query without the login details";

    // Shown again once created, the notice asks with the whole record, and
    // a press reaches the tool.
    ASSERT_EQ(host.HideNotice().nResult, 1);
    ASSERT_EQ(host.ShowNotice().nResult, 1);
    ASSERT_EQ(Queries(), 1);
    EXPECT_NE(session->Server().LastRequest().find(Scene().login.field1), std::string::npos)
        << session->Server().LastRequest();
    Press(IDC_START_UPGRADE);
    EXPECT_EQ(ToolCalls().size(), 1u);
}

TEST_F(NoticeReentry, ACreationWhileACallRunsIsRefusedAndTheCallKeepsItsRecord)
{
    struct Case {
        const char* pszWhat;
        bool bDuringTool;   // else during a showing's query
    } const cases[] = {{"during the tool", true}, {"during the query", false}};
    for (const Case& c : cases) {
        Scene().update.upgradePath = "D:\\Up\\6.2\\";
        Scene().answer3001.path = "D:\\Up\\6.2\\";
        Scene().answer3001.bPathLine = true;
        Scene().answer3001.notes = "第一次的说明";
        CHostMainFrame second;
        ASSERT_TRUE(second.CreateFrame("Second", 0, 0, 800, 600)) << c.pszWhat;
        second.ShowWindow(SW_SHOW);
        const size_t nCallsBefore = ToolCalls().size();
        if (c.bDuringTool) {
            ASSERT_NO_FATAL_FAILURE(OpenNotice()) << c.pszWhat;
        } else {
            ASSERT_NO_FATAL_FAILURE(CreateNotice()) << c.pszWhat;
            PumpInsideQueries();
        }
        // What a creation now would fill in, and a show ask.
        Scene().update.upgradePath = "E:\\Refilled\\";
        Scene().answer3001.path = "F:\\Asked\\";
        const int nFills = session->MainProgram().Fills();
        const int nQueries = Queries();
        CommandResult created{-1, std::string()};
        bool bWindowMeanwhile = true;
        // The host closes its frame, which takes the notice with it, and
        // opens the notice under a new one; a press follows.
        later.Post([&] {
            frame.DestroyWindow();
            created = host.CreateNotice(&second);
            bWindowMeanwhile = Notice() != nullptr;
            EXPECT_EQ(host.ShowNotice().nResult, 1);
            if (HWND hButton = Control(IDC_START_UPGRADE))
                SendMessageA(hButton, BM_CLICK, 0, 0);
        });
        if (c.bDuringTool) {
            Press(IDC_START_UPGRADE);
        } else {
            EXPECT_EQ(host.ShowNotice().nResult, 1) << c.pszWhat;
        }
        EXPECT_EQ(later.Waiting(), 0u) << c.pszWhat << ": the host's work ran inside the call";
        server.reset();
        PumpPending();

        EXPECT_EQ(created.nResult, 0) << c.pszWhat;
        EXPECT_EQ(GbkText(created.error), GbkText(kNoticeBusy)) << c.pszWhat;
        EXPECT_FALSE(bWindowMeanwhile) << c.pszWhat << ": a window made during the call";
        EXPECT_EQ(session->MainProgram().Fills(), nFills)
            << c.pszWhat << ": the record refilled during the call";
        EXPECT_EQ(Queries(), nQueries + (c.bDuringTool ? 0 : 1))
            << c.pszWhat << ": one query at most, and none during the tool";
        std::vector<FieldRecord> calls = ToolCalls();
        ASSERT_EQ(calls.size(), nCallsBefore + (c.bDuringTool ? 1 : 0)) << c.pszWhat;
        if (c.bDuringTool) {
            const FieldRecord& call = calls.back();
            EXPECT_EQ(call.GetNumber("depth"), 1) << c.pszWhat;
            EXPECT_EQ(call.Get("arg7"), "D:/Up/6.2/") << c.pszWhat;
            for (const char* pszArgument : kToolTexts)
                EXPECT_EQ(call.Get(std::string(pszArgument) + ".after"), call.Get(pszArgument))
                    << c.pszWhat << ": " << pszArgument << " changed under the tool";
        }
        ExpectAllocatorBalanced(std::string(c.pszWhat) + ", the call over");

        // Once the call is over the host opens the notice under its new
        // frame: filled afresh, it asks and starts the tool as ever.
        CommandResult again = host.CreateNotice(&second);
        EXPECT_EQ(again.nResult, 1) << c.pszWhat;
        ASSERT_NE(Notice(), nullptr) << c.pszWhat;
        EXPECT_EQ(GetWindow(Notice(), GW_OWNER), second.GetSafeHwnd()) << c.pszWhat;
        EXPECT_EQ(session->MainProgram().Fills(), nFills + 1) << c.pszWhat;
        ASSERT_EQ(host.MoveNotice(100, 80, 600, 420).nResult, 1);
        ASSERT_EQ(host.ShowNotice().nResult, 1);
        PumpPending();
        EXPECT_EQ(Queries(), nQueries + (c.bDuringTool ? 1 : 2)) << c.pszWhat;
        Press(IDC_START_UPGRADE);
        calls = ToolCalls();
        ASSERT_EQ(calls.size(), nCallsBefore + (c.bDuringTool ? 2 : 1)) << c.pszWhat;
        EXPECT_EQ(calls.back().GetNumber("depth"), 1) << c.pszWhat;
        EXPECT_EQ(calls.back().Get("arg7"), "F:/Asked/") << c.pszWhat;
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
        ExpectAllocatorBalanced(c.pszWhat);

        // The next case starts from a frame of the fixture's again.
        ASSERT_TRUE(frame.CreateFrame("Host", 0, 0, 800, 600));
        frame.ShowWindow(SW_SHOW);
    }
}

// A worker thread that creates the notice and ends: its windows end with
// it, and no message tells the notice's object so.
struct WorkerCreate {
    NoticeHost* pHost;
    CWnd* pParent;
    int nResult = 0;
    HWND hNotice = nullptr;
};

DWORD WINAPI CreateOnWorker(LPVOID pParameter)
{
    auto* pWork = static_cast<WorkerCreate*>(pParameter);
    pWork->nResult = pWork->pHost->CreateNotice(pWork->pParent).nResult;
    pWork->hNotice = pWork->pHost->NoticeWindow();
    return 0;
}

TEST_F(NoticeReentry, AWindowThatDiedWithItsThreadCountsAsNone)
{
    WorkerCreate work{&host, &frame};
    HANDLE hThread = CreateThread(nullptr, 0, CreateOnWorker, &work, 0, nullptr);
    ASSERT_NE(hThread, nullptr);
    // The worker's window is owned by the frame: its creation and end send
    // to this thread, so this thread pumps while it waits.
    while (MsgWaitForMultipleObjects(1, &hThread, FALSE, 10000, QS_ALLINPUT) != WAIT_OBJECT_0)
        PumpPending();
    CloseHandle(hThread);
    EXPECT_EQ(work.nResult, 1);
    ASSERT_NE(work.hNotice, nullptr) << "the worker made the notice";
    EXPECT_FALSE(IsWindow(work.hNotice)) << "and it ended with the worker";

    for (int nRound = 1; nRound <= 2; ++nRound) {
        Scene().answer3001.notes = "第" + std::to_string(nRound) + "次";
        ASSERT_NO_FATAL_FAILURE(OpenNotice()) << "round " << nRound;
        EXPECT_EQ(ListRows(), (Rows{"第" + std::to_string(nRound) + "次"})) << "round " << nRound;
        EXPECT_EQ(ControlText(IDC_NEW_VERSION), GbkText(Scene().update.answerField7))
            << "round " << nRound;
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
        ExpectAllocatorBalanced("round " + std::to_string(nRound));
    }
}

}   // namespace
