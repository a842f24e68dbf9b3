// What the notice shows once the host has filled the record: the text for
// each version state, the rows of the notes, the edits, the list's column
// and styles, the heading's font, the list's place, and the login details
// that go out with the query.
#include <windows.h>

#include <commctrl.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "contract/LoginInfo.h"
#include "contract/NoticeIds.h"
#include "contract/UpdateRecord.h"
#include "host/sim/TradingServer.h"
#include "tests/notice/BusTap.h"
#include "tests/notice/NoticeFixture.h"
#include "tests/notice/NoticeTexts.h"
#include "tests/support/GbkText.h"

namespace {

using Rows = GbkTexts;

class NoticeContent : public NoticeFixture {
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        StartHost();
    }

    // The same notes from the host's fill and from the server's answer.
    void SetNotes(const std::string& notes)
    {
        Scene().update.upgradeNotes = notes;
        Scene().answer3001.notes = notes;
    }
};

TEST_F(NoticeContent, EachVersionStateHasItsTextAndButton)
{
    const std::string notes = "1. 新增条件单与预埋单功能。\n2. 修正行情刷新偶尔停顿的问题。";
    const Rows noteRows = {"1. 新增条件单与预埋单功能。", "2. 修正行情刷新偶尔停顿的问题。"};
    struct Case {
        int iState;
        Rows rows;
        bool bEnabled;
    } const cases[] = {
        {-2, {kTradingHours}, false},    {-1, {kServerDown}, false}, {-7, {kServerDown}, false},
        {INT_MIN, {kServerDown}, false}, {0, {kUpToDate}, false},    {1, noteRows, true},
        {2, {kTooOld}, false},           {3, noteRows, true},        {5, noteRows, true},
        {INT_MAX, noteRows, true},
    };
    SetNotes(notes);
    for (const Case& c : cases) {
        Scene().update.iVersionState = c.iState;
        ASSERT_NO_FATAL_FAILURE(CreateNotice());
        EXPECT_EQ(ListRows(), c.rows) << "state " << c.iState << " once created";
        EXPECT_EQ(StartButtonEnabled(), c.bEnabled) << "state " << c.iState << " once created";
        ASSERT_EQ(host.ShowNotice().nResult, 1);
        EXPECT_EQ(ListRows(), c.rows) << "state " << c.iState << " once shown";
        EXPECT_EQ(StartButtonEnabled(), c.bEnabled) << "state " << c.iState << " once shown";
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
    }
}

TEST_F(NoticeContent, NotesAreCutIntoRowsOfSixtyBytesKeepingCharactersWhole)
{
    std::string digits;
    for (int i = 0; i < 150; ++i)
        digits += static_cast<char>('a' + i % 26);
    const std::string x59(59, 'x');
    const std::string chars60 = [] {
        std::string s;
        for (int i = 0; i < 30; ++i)
            s += "升级";
        return s;
    }();
    struct Case {
        const char* pszWhat;
        std::string notes;
        Rows rows;
    } const cases[] = {
        {"two lines", "第一行\n第二行", {"第一行", "第二行"}},
        {"150 bytes", digits, {digits.substr(0, 60), digits.substr(60, 60), digits.substr(120)}},
        {"a character at byte 59", x59 + "升tail", {x59 + "升", "tail"}},
        {"no notes", "", {""}},
        {"a closing line feed", "abc\n", {"abc", ""}},
        {"exactly one full row", std::string(60, 'r'), {std::string(60, 'r'), ""}},
        {"full rows of characters",
         chars60 + "尾",
         {chars60.substr(0, 60), chars60.substr(60), "尾"}},
        {"an empty line between", "a\n\nb", {"a", "", "b"}},
        {"a carriage return stays", "a\r\nb", {"a\r", "b"}},
    };
    Scene().update.iVersionState = 1;
    for (const Case& c : cases) {
        SetNotes(c.notes);
        ASSERT_NO_FATAL_FAILURE(CreateNotice());
        EXPECT_EQ(ListRows(), c.rows) << c.pszWhat << ", from the host's notes";
        ASSERT_EQ(host.ShowNotice().nResult, 1);
        EXPECT_EQ(ListRows(), c.rows) << c.pszWhat << ", from the server's notes";
        EXPECT_TRUE(StartButtonEnabled()) << c.pszWhat;
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
    }
}

// A lead byte before a byte below 0x80 is no character: the two are bytes
// of their own, and the row is full after the lead byte. (The list holds
// its rows as characters, so only the row boundaries can be read back.)
TEST_F(NoticeContent, ALeadByteWithoutItsSecondByteFillsTheRowAlone)
{
    Scene().update.iVersionState = 1;
    SetNotes(std::string(59, 'x') + "\xc9" + "Anext row");
    OpenNotice();
    Rows rows = ListRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Bytes().substr(0, 59), std::string(59, 'x'));
    EXPECT_EQ(rows[1], GbkText("Anext row"));
}

TEST_F(NoticeContent, TheEditsShowTheHostsTextsAsTheNoticeStarted)
{
    Scene().update.displayText = "当前 6.1.3.207";
    Scene().update.answerField7 = "最新 6.2.0.118";
    Scene().answer3001.field7 = "6.3.0.1";
    OpenNotice();
    EXPECT_EQ(ControlText(IDC_RUNNING_VERSION), GbkText("当前 6.1.3.207"));
    EXPECT_EQ(ControlText(IDC_NEW_VERSION), GbkText("最新 6.2.0.118"))
        << "the server's field 7 reaches the record, not the edit that was filled before";
}

TEST_F(NoticeContent, TheListHasOneColumnOfEightHundredPixelsAndItsStyles)
{
    CreateNotice();
    HWND hList = Control(IDC_NOTES_LIST);
    char szHeading[64] = {};
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.pszText = szHeading;
    column.cchTextMax = sizeof szHeading;
    ASSERT_TRUE(SendMessageA(hList, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(GbkText(szHeading), GbkText(kColumnHeading));
    EXPECT_EQ(column.cx, 800);
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
    HWND hHeader = reinterpret_cast<HWND>(SendMessageA(hList, LVM_GETHEADER, 0, 0));
    EXPECT_EQ(SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageA(hList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0),
              LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    EXPECT_EQ(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP, 0x30);
}

TEST_F(NoticeContent, TheHeadingFontIsTheDialogsWithHeight19AndWeight2000)
{
    auto fontOf = [](HWND hWnd) {
        return reinterpret_cast<HFONT>(SendMessageA(hWnd, WM_GETFONT, 0, 0));
    };
    // Every window the notice gets makes its heading's font again.
    for (int nOpening = 1; nOpening <= 2; ++nOpening) {
        CreateNotice();
        HFONT hDialogFont = fontOf(Notice());
        HFONT hHeadingFont = fontOf(Control(IDC_HEADING));
        ASSERT_NE(hDialogFont, nullptr);
        ASSERT_NE(hHeadingFont, nullptr);
        EXPECT_NE(hHeadingFont, hDialogFont) << "opening " << nOpening;
        LOGFONTA dialog = {};
        LOGFONTA heading = {};
        ASSERT_EQ(GetObjectA(hDialogFont, sizeof dialog, &dialog), static_cast<int>(sizeof dialog));
        ASSERT_EQ(GetObjectA(hHeadingFont, sizeof heading, &heading),
                  static_cast<int>(sizeof heading));
        EXPECT_EQ(heading.lfHeight, 19) << "opening " << nOpening;
        EXPECT_EQ(heading.lfWeight, 2000) << "opening " << nOpening;
        // Every other field as the dialog's font has it.
        LOGFONTA expected = dialog;
        expected.lfHeight = heading.lfHeight;
        expected.lfWeight = heading.lfWeight;
        EXPECT_EQ(std::memcmp(&heading, &expected, offsetof(LOGFONTA, lfFaceName)), 0)
            << "opening " << nOpening;
        EXPECT_STREQ(heading.lfFaceName, dialog.lfFaceName);
        EXPECT_NE(dialog.lfHeight, 19)
            << "the template's font would hide a copy that changed nothing";
        // The other controls keep the dialog's font.
        EXPECT_EQ(fontOf(Control(IDC_RUNNING_VERSION_LABEL)), hDialogFont);
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
    }
}

TEST_F(NoticeContent, TheListKeepsItsMarginsInsideTheWindowAsItIsMoved)
{
    const RECT moves[] = {{0, 0, 700, 500}, {50, 60, 350, 260}, {20, 30, 820, 330}};
    OpenNotice();
    auto expectMargins = [this](const std::string& what) {
        // The window's own rectangle, taken into the notice's client area.
        RECT rcWindow = {};
        GetWindowRect(Notice(), &rcWindow);
        MapWindowPoints(nullptr, Notice(), reinterpret_cast<POINT*>(&rcWindow), 2);
        RECT rcList = PlaceInNotice(Control(IDC_NOTES_LIST));
        EXPECT_EQ(rcList.left, rcWindow.left + 4) << what;
        EXPECT_EQ(rcList.top, rcWindow.top + 105) << what;
        EXPECT_EQ(rcList.right, rcWindow.right - 4) << what;
        EXPECT_EQ(rcList.bottom, rcWindow.bottom - 4) << what;
    };
    expectMargins("as opened");
    for (const RECT& rc : moves) {
        ASSERT_EQ(host.MoveNotice(rc.left, rc.top, rc.right, rc.bottom).nResult, 1);
        expectMargins("moved to " + std::to_string(rc.right - rc.left) + " x " +
                      std::to_string(rc.bottom - rc.top));
    }
}

// The list is pinned 105 pixels under the window's top edge: the
// template's other controls must end above that line, or the list covers
// their lower edges (it used to cut off the buttons' bottom rows).
TEST_F(NoticeContent, EveryOtherControlOfTheTemplateEndsAboveTheList)
{
    OpenNotice();
    const RECT rcList = PlaceInNotice(Control(IDC_NOTES_LIST));
    RECT rcClient = {};
    GetClientRect(Notice(), &rcClient);
    const int ids[] = {IDC_HEADING,           IDC_RUNNING_VERSION_LABEL, IDC_RUNNING_VERSION,
                       IDC_NEW_VERSION_LABEL, IDC_NEW_VERSION,           IDC_START_UPGRADE,
                       IDC_NORMAL_ORDER};
    for (int nId : ids) {
        ASSERT_NE(Control(nId), nullptr) << nId;
        const RECT rc = PlaceInNotice(Control(nId));
        const std::string what = "control " + std::to_string(nId) + " at (" +
                                 std::to_string(rc.left) + ", " + std::to_string(rc.top) +
                                 ") to (" + std::to_string(rc.right) + ", " +
                                 std::to_string(rc.bottom) + ")";
        EXPECT_LE(rc.bottom, rcList.top) << what << ", the list's top " << rcList.top;
        EXPECT_GE(rc.top, rcClient.top) << what;
        EXPECT_LE(rc.right, rcClient.right) << what;
    }
}

// The login details go out in the query's request line: fields 4, 6 and 7
// are the login texts 3, 1 and 2, fields 5 and 8 the system name.
TEST_F(NoticeContent, TheQueryCarriesTheLoginDetailsCutTo79BytesAndTheSystemName)
{
    // Every byte of a login block set, so that each text runs on into the
    // next one as far as the copy lets it.
    std::string block(sizeof(LoginInfo), '\0');
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>('A' + i * 7 % 26);
    struct Case {
        const char* pszWhat;
        std::function<void(Scenario&)> arrange;
        bool bWholeBlock;   // the host's fill is replaced by the block above
        std::string field3, field1, field2;
    } const cases[] = {
        {"the host's texts",
         [](Scenario& s) {
             s.login.field1 = "310012345678";
             s.login.field2 = "江城营业部";
             s.login.field3 = "8801";
         },
         false, "8801", "310012345678", "江城营业部"},
        {"a text of 100 bytes", [](Scenario& s) { s.login.field2 = std::string(100, 'L'); }, false,
         "", "", std::string(79, 'L')},
        {"every byte of the block set", [](Scenario&) {}, true,
         block.substr(offsetof(LoginInfo, szLoginField3), 79),
         block.substr(offsetof(LoginInfo, szLoginField1), 79),
         block.substr(offsetof(LoginInfo, szLoginField2), 79)},
        // Whatever the block held before must not go to the server.
        {"a host that writes nothing", [](Scenario& s) { s.login.bFails = true; }, false, "", "",
         ""},
    };
    for (const Case& c : cases) {
        Scenario saved = Scene();
        Scene().login = LoginScenario();
        c.arrange(Scene());
        BusTap globalData(session->GlobalData());
        if (c.bWholeBlock) {
            globalData.OnCall([&block](const TappedCall& call) {
                void* pInfo = reinterpret_cast<void*>(std::stoul(call.texts.at(0)));
                std::memcpy(pInfo, block.data(), block.size());
            });
        }
        // The host's fill may write the system name; the notice writes its own.
        BusTap mainProgram(session->MainProgram());
        mainProgram.OnCall([](const TappedCall& call) {
            auto* pRecord = reinterpret_cast<UpdateRecord*>(std::stoul(call.texts.at(0)));
            std::strcpy(pRecord->szSystemName, "someone-else");
        });

        OpenNotice();
        EXPECT_EQ(globalData.Calls().size(), 1u) << c.pszWhat;
        std::vector<std::string> fields = SplitAnswerLine(session->Server().LastRequest());
        ASSERT_EQ(fields.size(), 11u) << GbkText(session->Server().LastRequest());
        EXPECT_EQ(fields[0], "R");
        EXPECT_EQ(fields[1], Scene().communication.macAddress);
        EXPECT_EQ(fields[3], "3001");
        EXPECT_EQ(fields[4], c.field3) << c.pszWhat;
        EXPECT_EQ(fields[5], "halverin") << c.pszWhat;
        EXPECT_EQ(fields[6], c.field1) << c.pszWhat;
        EXPECT_EQ(GbkText(fields[7]), GbkText(c.field2)) << c.pszWhat;
        EXPECT_EQ(fields[8], "halverin") << c.pszWhat;
        EXPECT_EQ(fields[9], "0");
        EXPECT_EQ(fields[10], "0");
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
        Scene() = saved;
    }
}

}   // namespace
