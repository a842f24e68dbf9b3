// The notice's two buttons through the real module: the start button hands
// the record to the upgrade tool beside the executable and shows why it
// failed; the other asks the host's frame for "_NormalOrder".
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "contract/NoticeIds.h"
#include "contract/UpdateRecord.h"
#include "host/sim/ExecutableDirectory.h"
#include "tests/notice/BusTap.h"
#include "tests/notice/CurrentDirectory.h"
#include "tests/notice/ForwardSlashCases.h"
#include "tests/notice/HostCopy.h"
#include "tests/notice/NoticeFixture.h"
#include "tests/notice/NoticeTexts.h"
#include "tests/notice/ToolFiles.h"
#include "tests/support/GbkText.h"
#include "tests/support/ImageScan.h"
#include "tests/support/MessageSequence.h"

namespace {

const char kToolName[] = "Brenmoor.dll";

// Marks among a button's messages: the frame asked for a menu item, a box
// shown.
enum : UINT { kMenuItemAsked = 1, kBoxShown };

// What a press of the start button brought: the boxes shown, whether the
// tool was still loaded while each was up, the tool's calls, and the
// button's messages with the boxes among them.
struct StartPress {
    std::vector<std::string> boxes;
    std::vector<bool> toolLoadedAtBox;
    bool bOkOnly = true;
    std::vector<FieldRecord> calls;
    HWND hFocusBefore = nullptr;
    std::vector<SeenMessage> seen;
};

// Looked at beside a table's own: a second click, or a press the table
// leaves out, fails it.
const std::vector<UINT> kClickMessages = {BM_CLICK,    WM_LBUTTONDOWN,    WM_LBUTTONUP,
                                          BM_SETSTATE, WM_CAPTURECHANGED, WM_COMMAND};

bool IsEdit(HWND hWnd)
{
    char szClass[16] = {};
    GetClassNameA(hWnd, szClass, sizeof szClass);
    return lstrcmpiA(szClass, "Edit") == 0;
}

// BM_CLICK, as a click of the mouse: the button's own press and release
// inside it, the focus taken from an edit that had it, the system's
// highlight on and off, the capture let go, and then the click to the
// notice, followed by what the notice does about it.
MessageTable Click(HWND hButton, HWND hFocusBefore, const MessageTable& then)
{
    MessageTable table = {
        {BM_CLICK, kSent, 0, 0},
        {WM_LBUTTONDOWN, kSent | kDefault, 0, 0},
    };
    if (hFocusBefore != hButton && IsEdit(hFocusBefore)) {
        table.push_back({WM_COMMAND, kSent | kParent | kWParam | kLParam,
                         MAKEWPARAM(GetDlgCtrlID(hFocusBefore), EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(hFocusBefore)});
    }
    MessageTable release = {
        {BM_SETSTATE, kSent | kDefault | kWParam, TRUE, 0},
        {WM_LBUTTONUP, kSent | kDefault, 0, 0},
        {BM_SETSTATE, kSent | kDefault | kWParam, FALSE, 0},
        {WM_CAPTURECHANGED, kSent | kDefault | kLParam, 0, 0},
        {WM_COMMAND, kSent | kParent | kWParam | kLParam,
         MAKEWPARAM(GetDlgCtrlID(hButton), BN_CLICKED), reinterpret_cast<LPARAM>(hButton)},
    };
    table.insert(table.end(), release.begin(), release.end());
    table.insert(table.end(), then.begin(), then.end());
    return table;
}

const MessageTable kOneBox = {{kBoxShown, kMark, 0, 0}};

class NoticeButtons : public NoticeFixture {
protected:
    // Each test's tool starts with no settings and no log, and leaves none;
    // a copy's files are the original's to read afterwards.
    ToolFilesAside toolFiles{HostCopy::ModuleToLoad().empty() ? ExecutableDirectory()
                                                              : std::string()};

    void SetUp() override
    {
        NoticeFixture::SetUp();
        std::string module = HostCopy::ModuleToLoad();
        if (module.empty()) {
            StartHost();
        } else {
            StartHostWithModule(module);
        }
    }

    // The tool's path as the host and the server give it.
    void SetPath(const std::string& path)
    {
        Scene().update.upgradePath = path;
        Scene().answer3001.path = path;
        Scene().answer3001.bPathLine = true;
    }

    // Presses the start button; the calls are those the tool beside the
    // executable logged meanwhile.
    StartPress PressStart()
    {
        StartPress press;
        size_t nLogged = LoggedToolCalls(ExecutableDirectory()).size();
        size_t nBoxes = boxes.Boxes().size();
        press.hFocusBefore = GetFocus();
        MessageSequence seq(Control(IDC_START_UPGRADE));
        boxes.OnBox([&press, &seq](const CaughtBox& box) {
            seq.Mark(kBoxShown);
            press.toolLoadedAtBox.push_back(GetModuleHandleA(kToolName) != nullptr);
            // The box is not on screen yet as it is activated: its buttons'
            // own styles tell which replies it offers.
            auto offers = [&box](int nId) {
                HWND hButton = GetDlgItem(box.hBox, nId);
                return hButton && (GetWindowLongA(hButton, GWL_STYLE) & WS_VISIBLE);
            };
            for (int nId : {IDCANCEL, IDYES, IDNO, IDRETRY, IDABORT, IDIGNORE})
                press.bOkOnly = press.bOkOnly && !offers(nId);
            press.bOkOnly = press.bOkOnly && offers(IDOK);
        });
        Press(IDC_START_UPGRADE);
        boxes.OnBox(nullptr);
        press.seen = seq.Seen();
        for (size_t i = nBoxes; i < boxes.Boxes().size(); ++i)
            press.boxes.push_back(boxes.Boxes()[i].text);
        press.calls = LoggedToolCalls(ExecutableDirectory());
        press.calls.erase(press.calls.begin(),
                          press.calls.begin() +
                              static_cast<std::ptrdiff_t>(std::min(nLogged, press.calls.size())));
        return press;
    }
};

uintptr_t AddressIn(const FieldRecord& call, const std::string& name)
{
    return static_cast<uintptr_t>(std::stoull(call.Get(name + ".at"), nullptr, 16));
}

TEST_F(NoticeButtons, TheToolReceivesTheRecordInPlaceWithThePathInForwardSlashes)
{
    Scene().update.toolArg2 = "10.18.6.21";
    Scene().update.toolArg3 = "7708";
    Scene().update.toolArg4 = "D:\\Halverin";
    Scene().update.toolArg5 = "D:\\Halverin\\Backup";
    Scene().update.iToolArg8 = -123456;
    Scene().update.toolArg9 = "Halverin.exe";
    Scene().update.toolArg10 = "Halverin.exe;Ostvane.dll;afx.dll";
    Scene().update.toolArg11 = std::string(1000, 'k') + "尾";
    for (const ForwardSlashCase& c : kForwardSlashCases) {
        SetPath(c.pszPath);
        OpenNotice();
        ASSERT_TRUE(StartButtonEnabled());
        GbkTexts rows = ListRows();
        // A second press finds the path converted already.
        for (int nPress = 1; nPress <= 2; ++nPress) {
            StartPress press = PressStart();
            EXPECT_TRUE(press.boxes.empty()) << GbkText(c.pszPath) << ": the tool succeeded";
            EXPECT_TRUE(MatchSequence(press.seen,
                                      Click(Control(IDC_START_UPGRADE), press.hFocusBefore, {}),
                                      kClickMessages))
                << GbkText(c.pszPath) << ", press " << nPress;
            ASSERT_EQ(press.calls.size(), 1u) << GbkText(c.pszPath) << ", press " << nPress;
            const FieldRecord& call = press.calls[0];
            EXPECT_EQ(GbkText(call.Get("arg7")), GbkText(c.pszExpected))
                << GbkText(c.pszPath) << ", press " << nPress;
            EXPECT_EQ(call.Get("arg1"), "halverin");
            EXPECT_EQ(call.Get("arg2"), "10.18.6.21");
            EXPECT_EQ(call.Get("arg3"), "7708");
            EXPECT_EQ(call.Get("arg4"), "D:\\Halverin");
            EXPECT_EQ(call.Get("arg5"), "D:\\Halverin\\Backup");
            EXPECT_EQ(call.Get("arg6"), ".klg;.fdb");
            EXPECT_EQ(call.Get("arg8"), "-123456");
            EXPECT_EQ(call.Get("arg9"), "Halverin.exe");
            EXPECT_EQ(call.Get("arg10"), "Halverin.exe;Ostvane.dll;afx.dll");
            EXPECT_EQ(GbkText(call.Get("arg11")), GbkText(Scene().update.toolArg11));
            EXPECT_EQ(call.Get("arg13"), "1024");
            EXPECT_EQ(call.GetNumber("pid"), static_cast<long long>(GetCurrentProcessId()));

            // The texts are the module's own record's fields, where its
            // layout has them.
            uintptr_t nSystemName = AddressIn(call, "arg1");
            EXPECT_TRUE(IsInImage(host.Module().Handle(), reinterpret_cast<void*>(nSystemName)));
            struct Field {
                const char* pszArgument;
                size_t nOffset;
            } const fields[] = {
                {"arg2", offsetof(UpdateRecord, szToolArg2)},
                {"arg3", offsetof(UpdateRecord, szToolArg3)},
                {"arg4", offsetof(UpdateRecord, szToolArg4)},
                {"arg5", offsetof(UpdateRecord, szToolArg5)},
                {"arg7", offsetof(UpdateRecord, szUpgradePath)},
                {"arg9", offsetof(UpdateRecord, szToolArg9)},
                {"arg10", offsetof(UpdateRecord, szToolArg10)},
                {"arg11", offsetof(UpdateRecord, szToolArg11)},
            };
            for (const Field& f : fields)
                EXPECT_EQ(AddressIn(call, f.pszArgument) - nSystemName,
                          f.nOffset - offsetof(UpdateRecord, szSystemName))
                    << f.pszArgument;
        }
        EXPECT_EQ(GetModuleHandleA(kToolName), nullptr) << "unloaded after the call";
        EXPECT_EQ(ListRows(), rows) << "the notice does not change";
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
    }
}

// The texts of the record that the notice shows or hands to the tool, each
// at its offset and with its width.
struct RecordText {
    const char* pszName;
    const char* pszArgument;   // the tool's, or null
    size_t nOffset;
    size_t nWidth;
};

#define RECORD_TEXT(field, argument)                                                 \
    {                                                                                \
#field, argument, offsetof(UpdateRecord, field), sizeof(UpdateRecord::field) \
    }
const RecordText kHostTexts[] = {
    RECORD_TEXT(szToolArg2, "arg2"),      RECORD_TEXT(szToolArg3, "arg3"),
    RECORD_TEXT(szToolArg4, "arg4"),      RECORD_TEXT(szToolArg5, "arg5"),
    RECORD_TEXT(szDisplayText, nullptr),  RECORD_TEXT(szAnswerField7, nullptr),
    RECORD_TEXT(szUpgradeNotes, nullptr), RECORD_TEXT(szUpgradePath, "arg7"),
    RECORD_TEXT(szToolArg9, "arg9"),      RECORD_TEXT(szToolArg10, "arg10"),
    RECORD_TEXT(szToolArg11, "arg11"),
};
#undef RECORD_TEXT

// A text as its runs of equal bytes ("259 x 2f, 12 x 31"), at most eight:
// short to print, and two texts with the same runs are the same.
std::string Runs(const std::string& text)
{
    std::string runs = std::to_string(text.size()) + " bytes:";
    size_t nRuns = 0;
    for (size_t i = 0; i < text.size() && nRuns < 8; ++nRuns) {
        size_t j = i;
        while (j < text.size() && text[j] == text[i])
            ++j;
        char szRun[32];
        std::snprintf(szRun, sizeof szRun, " %zu x %02x", j - i,
                      static_cast<unsigned char>(text[i]));
        runs += szRun;
        i = j;
    }
    return nRuns == 8 ? runs + " ..." : runs;
}

TEST_F(NoticeButtons, TextsThatFillTheirFieldsAreReadAndWrittenOnlyWithinThem)
{
    // The host fills every byte it may write, numbers included, with
    // backslashes and leaves no terminator anywhere; the server's answer
    // fails, so that the record stays as the host left it.
    const size_t nHostBytes = offsetof(UpdateRecord, strHostText);
    UpdateRecord* pRecord = nullptr;
    std::vector<char> hostBytes;
    BusTap fill(session->MainProgram());
    fill.OnCall([&](const TappedCall& call) {
        if (call.function != "_GetUpdateData" || call.texts.empty())
            return;
        pRecord = reinterpret_cast<UpdateRecord*>(
            static_cast<uintptr_t>(std::stoul(call.texts[0])));
        std::memset(static_cast<void*>(pRecord), '\\', nHostBytes);
        hostBytes.assign(reinterpret_cast<char*>(pRecord),
                         reinterpret_cast<char*>(pRecord) + nHostBytes);
    });
    Scene().communication.bDoFunctionFails = true;
    OpenNotice();
    ASSERT_NE(pRecord, nullptr);
    const int32_t iBackslashes = 0x5C5C5C5C;
    ASSERT_TRUE(StartButtonEnabled()) << "a state of 0x5C5C5C5C offers an upgrade";

    // Shown: each edit as far as its field goes less the terminator's byte,
    // the notes cut into rows as far as theirs goes.
    EXPECT_EQ(Runs(ControlText(IDC_RUNNING_VERSION).Bytes()), Runs(std::string(63, '\\')));
    EXPECT_EQ(Runs(ControlText(IDC_NEW_VERSION).Bytes()), Runs(std::string(63, '\\')));
    std::string rows;
    for (const GbkText& row : ListRows())
        rows += Runs(row.Bytes()) + "\n";
    std::string expectedRows;
    for (int i = 0; i < 17; ++i)
        expectedRows += Runs(std::string(60, '\\')) + "\n";
    expectedRows += Runs(std::string(1023 - 17 * 60, '\\')) + "\n";
    EXPECT_EQ(rows, expectedRows);

    // Handed over: each text to its field's width, the path converted
    // within its own.
    StartPress press = PressStart();
    ASSERT_EQ(press.calls.size(), 1u);
    const FieldRecord& call = press.calls[0];
    for (const RecordText& text : kHostTexts) {
        if (!text.pszArgument)
            continue;
        const char cExpected = std::strcmp(text.pszArgument, "arg7") == 0 ? '/' : '\\';
        EXPECT_EQ(Runs(call.Get(text.pszArgument)), Runs(std::string(text.nWidth - 1, cExpected)))
            << text.pszName;
    }
    EXPECT_EQ(call.GetNumber("arg8"), iBackslashes);
    EXPECT_EQ(call.Get("arg1"), "halverin");

    // And the record holds what the host wrote, but for the terminators at
    // the ends of those texts, the converted path and the login texts that
    // the notice writes itself.
    std::vector<char> expected = hostBytes;
    for (const RecordText& text : kHostTexts)
        expected[text.nOffset + text.nWidth - 1] = '\0';
    std::memset(&expected[offsetof(UpdateRecord, szUpgradePath)], '/',
                sizeof(UpdateRecord::szUpgradePath) - 1);
    const size_t nLoginBegin = offsetof(UpdateRecord, szLoginField1);
    const size_t nLoginEnd = offsetof(UpdateRecord, reserved5492);
    const char* pNow = reinterpret_cast<const char*>(pRecord);
    for (size_t i = 0; i < nHostBytes; ++i) {
        if (i >= nLoginBegin && i < nLoginEnd)
            continue;
        if (pNow[i] != expected[i]) {
            ADD_FAILURE() << "the record's byte " << i << " is " << static_cast<int>(pNow[i])
                          << ", not " << static_cast<int>(expected[i]);
            break;
        }
    }
    EXPECT_EQ(pRecord->iVersionState, iBackslashes) << "the path's conversion ran into it";
    EXPECT_EQ(std::string(pRecord->szSystemName), "halverin");
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
}

TEST_F(NoticeButtons, TheToolBesideTheExecutableIsUsedWhereverTheCurrentDirectoryIs)
{
    TempFolder elsewhere;
    ASSERT_TRUE(elsewhere.CopyBuilt(kToolName, kToolName));
    CurrentDirectory current(elsewhere.Path());
    ASSERT_TRUE(current.IsSet());
    OpenNotice();
    StartPress press = PressStart();
    EXPECT_TRUE(press.boxes.empty());
    EXPECT_EQ(press.calls.size(), 1u);
    EXPECT_FALSE(elsewhere.Contains("Brenmoor.log"));
}

TEST_F(NoticeButtons, AFailingToolsOwnTextIsShownWithTheToolUnloaded)
{
    struct Case {
        const char* pszResult;
        const char* pszReason;   // null: the tool writes none
        bool bBox;
        std::string text;
        bool bUnterminated;   // the tool fills its buffer without a terminator
    } const cases[] = {
        {"0", "升级服务器忙，请稍后再试。", true, "升级服务器忙，请稍后再试。", false},
        {"0", nullptr, true, "", false},
        // Only the lowest byte of the tool's answer counts.
        {"256", "高位不算", true, "高位不算", false},
        {"257", "成功时不显示", false, "", false},
        {"1", nullptr, false, "", false},
        // A reason that fills the whole buffer is shown as far as it fits.
        {"0", "x", true, std::string(1023, 'x'), true},
    };
    OpenNotice();
    for (const Case& c : cases) {
        ToolAnswer answer(ExecutableDirectory(), c.pszResult, c.pszReason, c.bUnterminated);
        ASSERT_TRUE(answer.IsWritten());
        StartPress press = PressStart();
        EXPECT_EQ(press.calls.size(), 1u) << "Result=" << c.pszResult;
        EXPECT_TRUE(MatchSequence(press.seen,
                                  Click(Control(IDC_START_UPGRADE), press.hFocusBefore,
                                        c.bBox ? kOneBox : MessageTable{}),
                                  kClickMessages))
            << "Result=" << c.pszResult;
        ASSERT_EQ(press.boxes.size(), c.bBox ? 1u : 0u) << "Result=" << c.pszResult;
        if (c.bBox) {
            EXPECT_EQ(GbkText(press.boxes[0]), GbkText(c.text)) << "Result=" << c.pszResult;
            EXPECT_FALSE(press.toolLoadedAtBox[0]) << "Result=" << c.pszResult;
            EXPECT_TRUE(press.bOkOnly) << "Result=" << c.pszResult;
        }
        EXPECT_TRUE(StartButtonEnabled()) << "the button may be pressed again";
    }
}

// The host runs from a folder of its own with the tool, a tool without its
// entry, or nothing beside it, and loads the module from another folder,
// which may hold a tool of its own.
TEST_F(NoticeButtons, TheToolIsLookedForBesideTheExecutableAndNowhereElse)
{
    if (!HostCopy::ModuleToLoad().empty()) {
        OpenNotice();
        StartPress press = PressStart();
        FieldRecord outcome;
        outcome.AddNumber("boxes", static_cast<long long>(press.boxes.size()));
        outcome.Add("box", press.boxes.empty() ? std::string() : press.boxes[0]);
        outcome.AddNumber("toolLoadedAtBox",
                          !press.toolLoadedAtBox.empty() && press.toolLoadedAtBox[0]);
        outcome.AddNumber("okOnly", press.bOkOnly);
        outcome.AddNumber("toolLoadedAfter", GetModuleHandleA(kToolName) != nullptr);
        ASSERT_TRUE(HostCopy::Report(outcome));
        return;
    }

    struct Case {
        const char* pszWhat;
        const char* pszToolBesideHost;   // the built file placed as Brenmoor.dll, or none
        const char* pszToolBesideModule;
        std::string box;   // empty: none
    } const cases[] = {
        {"no tool", nullptr, nullptr, kToolLoadFailed},
        {"a tool without its entry", "BrenmoorNoEntry.dll", nullptr, kToolEntryMissing},
        {"a tool beside the module only", nullptr, "Brenmoor.dll", kToolLoadFailed},
        {"the tool beside the host", "Brenmoor.dll", nullptr, ""},
    };
    for (const Case& c : cases) {
        TempFolder hostFolder;
        TempFolder moduleFolder;
        ASSERT_TRUE(moduleFolder.CopyBuilt("Ostvane.dll", "Ostvane.dll"));
        if (c.pszToolBesideHost) {
            ASSERT_TRUE(hostFolder.CopyBuilt(c.pszToolBesideHost, kToolName));
        }
        if (c.pszToolBesideModule) {
            ASSERT_TRUE(moduleFolder.CopyBuilt(c.pszToolBesideModule, kToolName));
        }
        FieldRecord outcome;
        ASSERT_TRUE(HostCopy::Run(hostFolder, moduleFolder.File("Ostvane.dll"), &outcome))
            << c.pszWhat;
        EXPECT_EQ(outcome.GetNumber("boxes", -1), c.box.empty() ? 0 : 1) << c.pszWhat;
        EXPECT_EQ(GbkText(outcome.Get("box")), GbkText(c.box)) << c.pszWhat;
        EXPECT_EQ(outcome.GetNumber("toolLoadedAtBox", -1), 0) << c.pszWhat;
        EXPECT_EQ(outcome.GetNumber("okOnly", -1), 1) << c.pszWhat;
        EXPECT_EQ(outcome.GetNumber("toolLoadedAfter", -1), 0) << c.pszWhat;
        size_t nHostCalls = c.box.empty() ? 1 : 0;
        EXPECT_EQ(LoggedToolCalls(hostFolder.Path()).size(), nHostCalls) << c.pszWhat;
        EXPECT_FALSE(moduleFolder.Contains("Brenmoor.log")) << c.pszWhat;
    }
}

TEST_F(NoticeButtons, NormalOrderAsksTheFrameForItsMenuItem)
{
    OpenNotice();
    BusTap frameWindow(session->FrameWindow());
    for (int nPress = 1; nPress <= 2; ++nPress) {
        HWND hFocusBefore = GetFocus();
        MessageSequence seq(Control(IDC_NORMAL_ORDER));
        frameWindow.OnCall([&seq](const TappedCall&) { seq.Mark(kMenuItemAsked); });
        Press(IDC_NORMAL_ORDER);
        frameWindow.OnCall(nullptr);
        // The frame is asked once, as the notice handles the click.
        EXPECT_TRUE(seq.Matches(Click(Control(IDC_NORMAL_ORDER), hFocusBefore,
                                      {{kMenuItemAsked, kMark, 0, 0}}),
                                kClickMessages))
            << "press " << nPress;
        ASSERT_EQ(frameWindow.Calls().size(), static_cast<size_t>(nPress));
        const TappedCall& call = frameWindow.Calls().back();
        EXPECT_EQ(call.function, "_SelectMenuItem");
        EXPECT_EQ(call.texts, (std::vector<std::string>{"_NormalOrder"}));
        EXPECT_EQ(call.pReply, nullptr);
        EXPECT_EQ(call.nValue, 0);
        EXPECT_EQ(call.pszError, nullptr);
        EXPECT_EQ(call.nErrorSize, 0);
    }
    EXPECT_EQ(session->FrameWindow().SelectedItems(),
              (std::vector<std::string>{"_NormalOrder", "_NormalOrder"}));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(IsWindowVisible(Notice())) << "the notice stays as it was";
}

}   // namespace
