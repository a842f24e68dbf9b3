// What a showing of the notice does: the version query inside WM_SHOWWINDOW,
// the list rebuilt from the answer, the trading-hours state and its file;
// and what a hide does not.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "contract/NoticeIds.h"
#include "peers/BrenmoorRecord.h"
#include "tests/afx/WindowTestKit.h"
#include "tests/notice/BusTap.h"
#include "tests/notice/CurrentDirectory.h"
#include "tests/notice/NoticeFixture.h"
#include "tests/notice/NoticeTexts.h"
#include "tests/support/GbkText.h"
#include "tests/support/MessageSequence.h"
#include "tests/support/TempFolder.h"

namespace {

using Rows = GbkTexts;

const char kStateFile[] = "Config\\Common\\AutoUpGrade.ini";

// Marks among the notice's messages: a version query as the host's server
// received it, with the notice not yet visible or visible already, and the
// return of the host's command.
enum : UINT { kQueryWhileHidden = 1, kQueryWhileVisible, kCommandReturned };

class NoticeShowing : public NoticeFixture {
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        StartHost();
        Scene().update.iVersionState = 1;
    }

    // From now on every version query leaves its mark in the sequence.
    void WatchQueries(MessageSequence& seq)
    {
        server = std::make_unique<BusTap>(session->Communication());
        server->OnCall([this, &seq](const TappedCall& call) {
            if (call.function == "_DoFunction")
                seq.Mark(IsWindowVisible(Notice()) ? kQueryWhileVisible : kQueryWhileHidden);
        });
    }

    void TearDown() override
    {
        server.reset();
        NoticeFixture::TearDown();
    }

    std::unique_ptr<BusTap> server;
};

// Looked at beside a table's own: a second show or hide, or a query, that
// the table leaves out fails it.
const std::vector<UINT> kShowingMessages = {WM_SHOWWINDOW, WM_SYSCOMMAND};

TEST_F(NoticeShowing, TheQueryRunsInsideWmShowWindowAndTheRowsAreThereWhenTheShowReturns)
{
    CreateNotice();
    ASSERT_EQ(host.MoveNotice(100, 80, 600, 420).nResult, 1);
    HWND hNotice = Notice();
    Scene().answer3001.notes = "服务器的说明";

    MessageSequence seq(hNotice);
    WatchQueries(seq);
    CommandResult shown = host.ShowNotice();
    seq.Mark(kCommandReturned);
    bool bVisibleOnReturn = IsWindowVisible(hNotice) != FALSE;
    Rows rowsOnReturn = ListRows();

    EXPECT_EQ(shown.nResult, 1);
    // A show of the window's own; the system makes the window visible once
    // WM_SHOWWINDOW has been handled, so the query finds it hidden yet.
    const MessageTable show = {
        {WM_SHOWWINDOW, kSent | kWParam | kLParam, TRUE, 0},
        {kQueryWhileHidden, kMark, 0, 0},
        {WM_WINDOWPOSCHANGING, kSent, 0, 0},
        {WM_WINDOWPOSCHANGED, kSent, 0, 0},
        {kCommandReturned, kMark, 0, 0},
    };
    EXPECT_TRUE(seq.Matches(show, kShowingMessages));
    EXPECT_TRUE(bVisibleOnReturn) << "visible when the command returns";
    EXPECT_EQ(rowsOnReturn, (Rows{"服务器的说明"}))
        << "the list is rebuilt before the show returns";
}

TEST_F(NoticeShowing, AHideRunsNoQueryAndChangesNoRow)
{
    struct Case {
        const char* pszWhat;
        std::function<void()> hide;
        MessageTable sequence;
    } const cases[] = {
        {"_HideWindow",
         [this] { EXPECT_EQ(host.HideNotice().nResult, 1); },
         {{WM_SHOWWINDOW, kSent | kWParam | kLParam, FALSE, 0}}},
        {"the owner minimised",
         [this] { frame.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); },
         {{WM_SYSCOMMAND, kSent | kParent | kWParam, SC_MINIMIZE, 0},
          {WM_SHOWWINDOW, kSent | kWParam | kLParam, FALSE, SW_PARENTCLOSING}}},
    };
    for (const Case& c : cases) {
        OpenNotice();
        HWND hNotice = Notice();
        Rows rowsBefore = ListRows();
        Scene().answer3001.notes = "不该出现";
        {
            MessageSequence seq(hNotice);
            WatchQueries(seq);
            c.hide();
            PumpPending();
            EXPECT_TRUE(seq.Matches(c.sequence, kShowingMessages)) << c.pszWhat;
            server.reset();
        }
        EXPECT_EQ(ListRows(), rowsBefore) << c.pszWhat;

        frame.ShowWindow(SW_RESTORE);
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
        Scene().answer3001.notes = "说明";
    }
}

TEST_F(NoticeShowing, AShowBecauseTheOwnerIsRestoredRunsTheQueryToo)
{
    OpenNotice();
    HWND hNotice = Notice();
    frame.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // The system hides an owned window, and marks it to come back with its
    // owner, in the window's default processing of the hide; the notice
    // skips that processing, so it is done here for it, as the system does.
    DefWindowProcA(hNotice, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
    ASSERT_FALSE(IsWindowVisible(hNotice));

    Scene().answer3001.notes = "恢复后的说明";
    MessageSequence seq(hNotice);
    WatchQueries(seq);
    frame.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    PumpPending();

    const MessageTable restore = {
        {WM_SYSCOMMAND, kSent | kParent | kWParam, SC_RESTORE, 0},
        {WM_SHOWWINDOW, kSent | kWParam | kLParam, TRUE, SW_PARENTOPENING},
        {kQueryWhileHidden, kMark, 0, 0},
        // The default processing of the owner's show is a show of the
        // window's own, inside the first: it runs the query again.
        {WM_SHOWWINDOW, kSent | kDefault | kWParam | kLParam, TRUE, 0},
        {kQueryWhileHidden, kMark, 0, 0},
    };
    EXPECT_TRUE(seq.Matches(restore, kShowingMessages));
    EXPECT_EQ(ListRows(), (Rows{"恢复后的说明"}));
    EXPECT_TRUE(IsWindowVisible(hNotice));
}

TEST_F(NoticeShowing, EveryShowingStartsTheListAfresh)
{
    const std::string notes[] = {"一\n二\n三", "一\n二\n三", "只有一行", "", "甲\n乙\n丙\n丁"};
    const Rows rows[] = {
        {"一", "二", "三"}, {"一", "二", "三"}, {"只有一行"}, {""}, {"甲", "乙", "丙", "丁"}};
    CreateNotice();
    for (size_t i = 0; i < std::size(notes); ++i) {
        Scene().answer3001.notes = notes[i];
        ASSERT_EQ(host.ShowNotice().nResult, 1);
        EXPECT_EQ(ListRows(), rows[i]) << "showing " << i + 1;
        ASSERT_EQ(host.HideNotice().nResult, 1);
    }
    EXPECT_EQ(Queries(), static_cast<int>(std::size(notes)));
}

// A client folder that is the current directory for one test, with the
// notice's configuration folder in it or without.
class ClientFolder {
public:
    explicit ClientFolder(bool bConfigFolder)
    {
        if (bConfigFolder) {
            CreateDirectoryA(folder.File("Config").c_str(), nullptr);
            CreateDirectoryA(folder.File("Config\\Common").c_str(), nullptr);
        }
    }
    bool IsCurrent() const { return current.IsSet(); }
    std::string StateFile() const { return folder.File(kStateFile); }
    bool HasStateFile() const { return folder.Contains(kStateFile); }
    bool HasConfigFolder() const { return folder.Contains("Config"); }
    std::string StateFileBytes() const
    {
        std::string bytes;
        ReadFileBytes(StateFile(), &bytes);
        return bytes;
    }

private:
    TempFolder folder;
    CurrentDirectory current{folder.Path()};
};

TEST_F(NoticeShowing, TradingHoursTurnTheNoticeAndWriteTheStateWhateverItWas)
{
    Scene().answer3001.outcome = AnswerScenario::kRefuse;
    Scene().answer3001.code = "13304";
    Scene().answer3001.message = "交易时间内不准升级，请收市后再试。";
    // With a file of the client's own the value is replaced; without one
    // the file is made with the key as the client's other parts spell it.
    struct Case {
        int iState;
        bool bFileBefore;
    } const cases[] = {{1, false},  {5, true},  {0, false}, {2, true},
                       {-1, false}, {-7, true}, {-2, false}};
    for (const Case& c : cases) {
        ClientFolder client(true);
        ASSERT_TRUE(client.IsCurrent());
        if (c.bFileBefore) {
            ASSERT_TRUE(WritePrivateProfileStringA("Upgrade", "iVerSionState", "7",
                                                   client.StateFile().c_str()));
        }
        Scene().update.iVersionState = c.iState;
        CreateNotice();
        EXPECT_EQ(client.HasStateFile(), c.bFileBefore) << "nothing is written before the query";

        ASSERT_EQ(host.ShowNotice().nResult, 1);
        EXPECT_EQ(ListRows(), (Rows{kTradingHours})) << "state " << c.iState;
        EXPECT_FALSE(StartButtonEnabled()) << "state " << c.iState;
        EXPECT_EQ(client.StateFileBytes(), "[Upgrade]\r\niVerSionState=-2\r\n")
            << "state " << c.iState;

        // The state stays in the record until the host fills it again,
        // whatever the next answer says.
        Scene().answer3001.outcome = AnswerScenario::kSuccess;
        ASSERT_EQ(host.HideNotice().nResult, 1);
        ASSERT_EQ(host.ShowNotice().nResult, 1);
        EXPECT_EQ(ListRows(), (Rows{kTradingHours})) << "state " << c.iState << ", shown again";
        Scene().answer3001.outcome = AnswerScenario::kRefuse;
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
    }
}

TEST_F(NoticeShowing, WithoutTheConfigurationFolderTheNoticeStillTurns)
{
    ClientFolder client(false);
    ASSERT_TRUE(client.IsCurrent());
    Scene().answer3001.outcome = AnswerScenario::kRefuse;
    Scene().answer3001.code = "13304";
    OpenNotice();
    EXPECT_EQ(ListRows(), (Rows{kTradingHours}));
    EXPECT_FALSE(StartButtonEnabled());
    EXPECT_FALSE(client.HasConfigFolder()) << "the write makes no folder";
}

TEST_F(NoticeShowing, OtherOutcomesKeepTheHostsStateAndWriteNothing)
{
    struct Case {
        const char* pszWhat;
        std::function<void(Scenario&)> arrange;
        Rows rows;   // after the show; the host's notes are "主机的说明"
    } const cases[] = {
        {"success", [](Scenario& s) { s.answer3001.notes = "服务器的说明"; }, {"服务器的说明"}},
        {"refused with another code",
         [](Scenario& s) {
             s.answer3001.outcome = AnswerScenario::kRefuse;
             s.answer3001.code = "13305";
         },
         {"主机的说明"}},
        {"refused without a code",
         [](Scenario& s) { s.answer3001.outcome = AnswerScenario::kRefuse; },
         {"主机的说明"}},
        {"no answer line",
         [](Scenario& s) { s.answer3001.outcome = AnswerScenario::kNone; },
         {"主机的说明"}},
        {"the host's call fails",
         [](Scenario& s) {
             s.communication.bDoFunctionFails = true;
             s.communication.failText = "通讯中断";
         },
         {"主机的说明"}},
    };
    for (const Case& c : cases) {
        ClientFolder client(true);
        ASSERT_TRUE(client.IsCurrent());
        Scenario saved = Scene();
        Scene().update.upgradeNotes = "主机的说明";
        c.arrange(Scene());
        OpenNotice();
        EXPECT_EQ(ListRows(), c.rows) << c.pszWhat;
        EXPECT_TRUE(StartButtonEnabled()) << c.pszWhat;
        EXPECT_FALSE(client.HasStateFile()) << c.pszWhat;
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
        Scene() = saved;
    }
}

// Each initialisation makes the heading's font again and each showing
// refills the list: neither may leave a GDI object behind.
TEST_F(NoticeShowing, ReopeningAndShowingAgainHoldNoMoreGdiObjects)
{
    OpenNotice();
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    int nBefore = LiveGdiObjects();
    ASSERT_GT(nBefore, 0);
    for (int i = 0; i < 10; ++i) {
        OpenNotice();
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
    }
    EXPECT_EQ(LiveGdiObjects(), nBefore) << "after ten openings";

    OpenNotice();
    nBefore = LiveGdiObjects();
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(host.HideNotice().nResult, 1);
        ASSERT_EQ(host.ShowNotice().nResult, 1);
        PumpPending();
    }
    EXPECT_EQ(LiveGdiObjects(), nBefore) << "after ten showings";
    EXPECT_EQ(Queries(), 1 + 10 + 1 + 10) << "one query for every showing";
}

}   // namespace
