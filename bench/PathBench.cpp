// Each path a trader waits for, through the real module in a warm process,
// against the platform's cheapest way to the same visible result, measured
// in the same rounds:
//   load and link    a DLL with exactly the module's imports that runs
//                    nothing at load (bench_same_imports.dll), loaded and
//                    linked the same way;
//   `_CreateWindow`  the dialog of the same template made by the dialog
//                    manager, bare, and set up as the notice is the
//                    plainest way (bench/BareNotice.h);
//   `_MoveWindow`    the same dialogs moved and sized (the set-up one places
//                    its list again, as the notice does);
//   `_ShowWindow`    with its paint: the set-up dialog shown, its rows filled
//                    again with redraw off, and painted; with the notice's
//                    two rows and with the longest notes (4,095 bytes);
//   `_HideWindow`    SW_HIDE on the same dialog;
//   unload           the dialog destroyed, FreeLibrary of the reference DLL
//                    and the same calls for the upgrade service (the mutex,
//                    the mapping, the service manager, the control) that the
//                    module makes at unload, to the same installed service.
// The time spent inside the host's entry points (the record's fill, the
// login, the query's answer) is the host's and is taken off the module's.
// Each round makes one of each, the module's and the reference's in turns
// (which goes first alternates), so that the machine's moods fall on both.
// Prints its section of docs/benchmarks.md (scripts/bench.sh) and a line
// "path-row: ..." for each path, which the script gathers into the page's
// first table; alone, under Wine: ./scripts/wine-run.sh build/bin/path_bench.exe
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "afx/TempMaps.h"
#include "bench/BareNotice.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "bench/HostShare.h"
#include "contract/NoticeIds.h"
#include "contract/ServiceMessage.h"
#include "contract/UpdateRecord.h"
#include "host/instruments/InstalledService.h"
#include "host/instruments/NoticeContents.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/HostBus.h"
#include "host/sim/HostSession.h"
#include "host/sim/MainFrame.h"
#include "host/sim/ModuleLibrary.h"
#include "host/sim/NoticeHost.h"
#include "host/sim/NoticePlacement.h"
#include "notice/UpgradeService.h"

namespace {

constexpr int kRounds = 40;
constexpr int kWarmUpRounds = 3;
constexpr size_t kLongestText = 4095;

// Milliseconds of what the call does, the host's share taken off.
double OwnMs(const std::function<void()>& call)
{
    const double dHostAtStart = g_dHostSeconds;
    const double dStart = Seconds();
    call();
    return (Seconds() - dStart - (g_dHostSeconds - dHostAtStart)) * 1000.0;
}

// Notes of 4,095 bytes, Chinese and ASCII in lines, written from the notes
// field on as a host without terminators would: the longest text the
// notice shows. No zero byte inside, so the version state that they cover
// reads as an upgrade offered.
void WriteLongestNotes(UpdateRecord& record)
{
    static_assert(offsetof(UpdateRecord, szUpgradeNotes) + kLongestText + 1 <=
                      offsetof(UpdateRecord, strHostText),
                  "the longest text ends inside the record's plain fields");
    std::string text;
    for (int i = 0; text.size() < kLongestText; ++i)
        text += i % 3 == 2 ? "Quotes refresh every 500 ms; the depth view keeps its place. "
                           : "新增条件单与预埋单功能：价格条件、时间条件均可设置。\n";
    text.resize(kLongestText);
    std::memcpy(record.szUpgradeNotes, text.c_str(), kLongestText + 1);
}

// What the module does at unload for the upgrade service, the plainest way:
// the same calls on the same objects, to the same service.
void NotifyServiceDirectly()
{
    HANDLE hMutex = CreateMutexA(nullptr, FALSE, kUpgradeServiceMutexName);
    const DWORD dwWait = WaitForSingleObject(hMutex, kUpgradeServiceMutexWait);
    ServiceMessage message = {};
    message.wCode = static_cast<uint16_t>(kUpgradeServiceControl);
    message.dwProcessId = GetCurrentProcessId();
    HANDLE hMapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE | SEC_COMMIT,
                                         0, sizeof message, kUpgradeServiceMappingName);
    void* pView = MapViewOfFile(hMapping, FILE_MAP_WRITE, 0, 0, 0);
    std::memcpy(pView, &message, sizeof message);
    UnmapViewOfFile(pView);
    SC_HANDLE hManager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE hService = OpenServiceA(hManager, kUpgradeServiceName,
                                      SERVICE_QUERY_STATUS | SERVICE_USER_DEFINED_CONTROL);
    SERVICE_STATUS status = {};
    QueryServiceStatus(hService, &status);
    ControlService(hService, kUpgradeServiceControl, &status);
    CloseServiceHandle(hService);
    CloseServiceHandle(hManager);
    CloseHandle(hMapping);
    if (dwWait == WAIT_OBJECT_0 || dwWait == WAIT_ABANDONED)
        ReleaseMutex(hMutex);
    CloseHandle(hMutex);
}

// A path's figures: the module's, the limit's, milliseconds a call.
struct Path {
    Path(const char* pszPathName, const char* pszPathLimit)
        : pszName(pszPathName), pszLimit(pszPathLimit)
    {
    }
    const char* pszName;
    const char* pszLimit;
    Samples module;
    Samples limit;
};

enum PathId {
    kLoad,
    kCreateBare,
    kCreateSetup,
    kMove,
    kShow,
    kShowLongest,
    kHide,
    kUnload,
    kPaths
};

// The paint of a shown window, part by part, as the message loop does it:
// the dialog's own, then each control's.
enum PaintPart { kPaintDialog, kPaintStatics, kPaintEdits, kPaintButtons, kPaintList, kPaintParts };
const char* const kPaintPartNames[kPaintParts] = {"&emsp;the dialog's background and frame",
                                                  "&emsp;the heading and the labels",
                                                  "&emsp;the two edits", "&emsp;the two buttons",
                                                  "&emsp;the list: header, rows, scroll bar"};

PaintPart PartOf(int nId)
{
    switch (nId) {
    case IDC_HEADING:
    case IDC_RUNNING_VERSION_LABEL:
    case IDC_NEW_VERSION_LABEL:
        return kPaintStatics;
    case IDC_RUNNING_VERSION:
    case IDC_NEW_VERSION:
        return kPaintEdits;
    case IDC_START_UPGRADE:
    case IDC_NORMAL_ORDER:
        return kPaintButtons;
    default:
        return kPaintList;
    }
}

// One showing, split: the show itself (the module's query and rows, the
// host's share taken off), then its paint part by part.
struct ShowingParts {
    Samples show;
    Samples host;
    Samples paint;
    Samples part[kPaintParts];
};

double ShowAndPaint(HWND hDlg, const std::function<void()>& show, ShowingParts& parts)
{
    const double dHostAtStart = g_dHostSeconds;
    const double dShowMs = OwnMs(show);
    parts.show.Add(dShowMs);
    parts.host.Add((g_dHostSeconds - dHostAtStart) * 1000.0);
    double dTotal = dShowMs;
    double dPart[kPaintParts] = {};
    double dStart = Seconds();
    RedrawWindow(hDlg, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
    dPart[kPaintDialog] += (Seconds() - dStart) * 1000.0;
    for (HWND hChild = GetWindow(hDlg, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        dStart = Seconds();
        RedrawWindow(hChild, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        dPart[PartOf(GetDlgCtrlID(hChild))] += (Seconds() - dStart) * 1000.0;
    }
    dStart = Seconds();
    PumpPending();
    dPart[kPaintDialog] += (Seconds() - dStart) * 1000.0;
    double dPaint = 0;
    for (int i = 0; i < kPaintParts; ++i) {
        parts.part[i].Add(dPart[i]);
        dPaint += dPart[i];
    }
    parts.paint.Add(dPaint);
    return dTotal + dPaint;
}

class Bench {
public:
    explicit Bench(CHostMainFrame& frame)
        : m_frame(frame), m_place(NoticeRectIn(frame.m_hWnd, frame.Dpi()))
    {
    }

    bool Run();
    void Print() const;

private:
    bool ModuleRound(bool bCount);
    bool LimitRound(bool bCount);
    void Add(PathId id, Samples Path::*pWhich, double dMs, bool bCount)
    {
        if (bCount)
            (m_paths[id].*pWhich).Add(dMs);
    }

    CHostMainFrame& m_frame;
    RECT m_place;
    HostSession m_session;
    BareSetup m_setup;          // the notice's texts and its two rows
    BareSetup m_longestSetup;   // the same with the rows of the longest notes
    std::string m_error;
    Path m_paths[kPaths] = {
        {"load and link", "a DLL with the same imports, loaded and linked"},
        {"`_CreateWindow`", "the bare dialog of the same template"},
        {"&emsp;the same", "the same dialog, set up as the notice is, the plainest way"},
        {"`_MoveWindow`", "the set-up dialog moved, its list placed again"},
        {"`_ShowWindow` and its paint, the notice's 2 rows",
         "the set-up dialog shown, the same rows filled with redraw off, painted"},
        {"&emsp;the same, the longest notes (4,095 bytes)", "the same with the same rows"},
        {"`_HideWindow`", "`SW_HIDE` on the same dialog"},
        {"unload", "the dialog destroyed, FreeLibrary and the same service calls"},
    };
    ShowingParts m_moduleShow, m_limitShow;
    Samples m_bareMove;
    Samples m_runtimeLookup;
};

// What the toolchain's start file does at every load of a DLL it built, and
// the module's own start file does not: its frame registration looks for
// libgcc's own DLL by name, which is not loaded.
constexpr const char* kLibgccDll = "libgcc_s_dw2-1.dll";

bool Bench::ModuleRound(bool bCount)
{
    AnswerScenario& answer = m_session.CurrentScenario().answer3001;
    NoticeHost host;
    bool bStarted = false;
    Add(kLoad, &Path::module, OwnMs([&] {
            bStarted = host.Start(TimedHostEntry<HostDoDataTransfer>,
                                  TimedHostEntry<HostSADoDataTransfer>);
        }),
        bCount);
    if (!bStarted) {
        m_error = "cannot load the module: " + host.Error();
        return false;
    }
    const double dCreate = OwnMs([&] { host.CreateNotice(&m_frame); });
    Add(kCreateBare, &Path::module, dCreate, bCount);
    Add(kCreateSetup, &Path::module, dCreate, bCount);
    Add(kMove, &Path::module,
        OwnMs([&] { host.MoveNotice(m_place.left, m_place.top, m_place.right, m_place.bottom); }),
        bCount);
    HWND hNotice = host.NoticeWindow();
    if (!hNotice || !g_pHostFilledRecord) {
        m_error = "no notice window, or the record was never filled";
        return false;
    }
    ShowingParts unused;
    // The formatter would break these calls oddly around a lambda that is not
    // the last argument.
    // clang-format off
    Add(kShow, &Path::module,
        ShowAndPaint(hNotice, [&] { host.ShowNotice(); }, bCount ? m_moduleShow : unused), bCount);
    if (m_setup.rows.empty())
        m_setup.rows = ListRows(GetDlgItem(hNotice, IDC_NOTES_LIST));
    Add(kHide, &Path::module, OwnMs([&] { host.HideNotice(); }), bCount);
    PumpPending();

    // The longest notes stay in the record: the server refuses (not for
    // trading hours), so the query leaves the record as the host wrote it.
    answer.outcome = AnswerScenario::kRefuse;
    WriteLongestNotes(*g_pHostFilledRecord);
    Add(kShowLongest, &Path::module, ShowAndPaint(hNotice, [&] { host.ShowNotice(); }, unused),
        bCount);
    // clang-format on
    if (m_longestSetup.rows.empty())
        m_longestSetup.rows = ListRows(GetDlgItem(hNotice, IDC_NOTES_LIST));
    answer.outcome = AnswerScenario::kSuccess;
    host.HideNotice();
    PumpPending();

    Add(kUnload, &Path::module, OwnMs([&] { host.Stop(); }), bCount);
    g_pHostFilledRecord = nullptr;
    PumpPending();
    // What a host's idle time does: the temporary window objects go.
    AfxDeleteTempMaps();
    return true;
}

bool Bench::LimitRound(bool bCount)
{
    ModuleLibrary same;
    bool bLinked = false;
    Add(kLoad, &Path::limit, OwnMs([&] {
            bLinked = same.Load(ExecutableDirectory() + "\\bench_same_imports.dll") &&
                      same.Link(HostDoDataTransfer, HostSADoDataTransfer, 0, "HostClient");
        }),
        bCount);
    if (!bLinked) {
        m_error = "cannot load the reference DLL: " + same.Error();
        return false;
    }
    HWND hBare = nullptr;
    Add(kCreateBare, &Path::limit,
        OwnMs([&] { hBare = CreateBareNotice(m_frame.m_hWnd, nullptr); }), bCount);
    const int nWidth = m_place.right - m_place.left;
    const int nHeight = m_place.bottom - m_place.top;
    const double dBareMove = OwnMs(
        [&] { MoveWindow(hBare, m_place.left, m_place.top, nWidth, nHeight, TRUE); });
    if (bCount)
        m_bareMove.Add(dBareMove);
    DestroyWindow(hBare);

    HWND hDlg = nullptr;
    Add(kCreateSetup, &Path::limit,
        OwnMs([&] { hDlg = CreateBareNotice(m_frame.m_hWnd, &m_setup); }), bCount);
    if (!hBare || !hDlg) {
        m_error = "the dialog manager made no dialog of template 261";
        return false;
    }
    Add(kMove, &Path::limit,
        OwnMs([&] { MoveWindow(hDlg, m_place.left, m_place.top, nWidth, nHeight, TRUE); }), bCount);
    ShowingParts unused;
    // clang-format off
    Add(kShow, &Path::limit,
        ShowAndPaint(hDlg, [&] { ShowWindow(hDlg, SW_SHOW); }, bCount ? m_limitShow : unused),
        bCount);
    Add(kHide, &Path::limit, OwnMs([&] { ShowWindow(hDlg, SW_HIDE); }), bCount);
    PumpPending();
    // The next showing fills the longest notes' rows.
    BareSetup setup = m_setup;
    m_setup.rows = m_longestSetup.rows;
    Add(kShowLongest, &Path::limit, ShowAndPaint(hDlg, [&] { ShowWindow(hDlg, SW_SHOW); }, unused),
        bCount);
    // clang-format on
    m_setup.rows = setup.rows;
    ShowWindow(hDlg, SW_HIDE);
    PumpPending();

    Add(kUnload, &Path::limit, OwnMs([&] {
            DestroyWindow(hDlg);
            same.Unload();
            NotifyServiceDirectly();
        }),
        bCount);
    PumpPending();
    const double dLookup = OwnMs([] { GetModuleHandleA(kLibgccDll); });
    if (bCount)
        m_runtimeLookup.Add(dLookup);
    return true;
}

bool Bench::Run()
{
    const Scenario& scenario = m_session.CurrentScenario();
    m_setup.runningVersion = scenario.update.displayText;
    m_setup.newVersion = scenario.update.answerField7;
    m_longestSetup = m_setup;
    // The module's rounds first learn the rows the notice shows, which the
    // reference then fills.
    for (int i = 0; i < kWarmUpRounds + kRounds; ++i) {
        const bool bCount = i >= kWarmUpRounds;
        const bool bModuleFirst = i % 2 == 0 || i < kWarmUpRounds;
        if (!(bModuleFirst ? ModuleRound(bCount) && LimitRound(bCount)
                           : LimitRound(bCount) && ModuleRound(bCount))) {
            std::fprintf(stderr, "path_bench: %s\n", m_error.c_str());
            return false;
        }
    }
    return true;
}

void PrintPartRow(const char* pszName, const Samples& module, const Samples& limit)
{
    std::printf("| %s | %.3f | %.3f | %.3f |\n", pszName, module.Median(), limit.Median(),
                module.Median() - limit.Median());
}

void Bench::Print() const
{
    for (int i = 0; i < kPaths; ++i) {
        const Path& path = m_paths[i];
        // Against the bare dialog the notice's setup is the platform's own
        // cost: the next row holds the module to the set-up dialog.
        PrintPathRow(path.pszName, path.module, path.pszLimit, path.limit, 3,
                     i == kCreateBare ? "none: the setup's own cost, next row" : nullptr);
    }
    const Path& load = m_paths[kLoad];
    std::printf("path-rest: load and link: the module's costs %.3f ms more than the DLL with the "
                "same imports: the start of the runtime and the class library that it links in "
                "(its static objects, its exception frames registered, the extension library's "
                "registration). Its start file (module/FrameRegistration.c) skips the toolchain's "
                "look for a shared libgcc DLL (`GetModuleHandleA(\"%s\")`), which Wine answers "
                "only after searching the disk: %.3f ms a load, timed alone in this run.\n",
                load.module.Median() - load.limit.Median(), kLibgccDll, m_runtimeLookup.Median());
    const Path& bare = m_paths[kCreateBare];
    const Path& setUp = m_paths[kCreateSetup];
    std::printf("path-rest: `_CreateWindow` against the bare dialog: %.3f of the module's %.3f ms "
                "beyond it are what the same setup costs the platform (the set-up dialog); the "
                "module's own beyond that, %.3f ms, is its controls bound to the class library's "
                "objects and their styles, brushes and fonts.\n",
                setUp.limit.Median() - bare.limit.Median(),
                setUp.module.Median() - bare.limit.Median(),
                setUp.module.Median() - setUp.limit.Median());
    std::printf("path-rest: `_ShowWindow` and its paint: the list (its header, its rows and the "
                "horizontal scroll bar that the 800-pixel column needs, drawn by Wine's theme "
                "from its bitmaps) takes %.3f of the set-up dialog's %.3f ms paint, and as much of "
                "the module's; the module's own beyond the platform is %.3f ms in all, %.3f of it "
                "its two skinned buttons against the system's (see the paint below).\n",
                m_limitShow.part[kPaintList].Median(), m_limitShow.paint.Median(),
                m_paths[kShow].module.Median() - m_paths[kShow].limit.Median(),
                m_moduleShow.part[kPaintButtons].Median() -
                    m_limitShow.part[kPaintButtons].Median());

    char szAbout[1600];
    std::snprintf(
        szAbout, sizeof szAbout,
        "Each path through the real module in a warm process against the platform's cheapest "
        "way to the same visible result, %d rounds in turns on one processor (%d more before "
        "them, not counted); milliseconds a call, the time in the host's entry points taken off "
        "the module's. The references: a DLL with exactly the module's imports that runs "
        "nothing at load (`bench_same_imports.dll`); the dialog of template 261 made by the "
        "dialog manager, bare and set up as the notice is the plainest way (the edits' texts, "
        "the list's styles, column and rows, the heading's font, the list's place; the system's "
        "own buttons); `SW_HIDE`; for the unload, the dialog destroyed, `FreeLibrary` and the "
        "same calls for the upgrade service, to the same installed service.",
        kRounds, kWarmUpRounds);
    PrintSectionHead("path_bench: each path against the platform", szAbout);
    std::printf("| path | module, median | limit, median | module, min | limit, min |\n"
                "|---|---|---|---|---|\n");
    for (const Path& path : m_paths)
        std::printf("| %s | %.3f | %.3f | %.3f | %.3f |\n", path.pszName, path.module.Median(),
                    path.limit.Median(), path.module.Min(), path.limit.Min());
    std::printf("| `_MoveWindow`, the bare dialog | | %.3f | | %.3f |\n\n", m_bareMove.Median(),
                m_bareMove.Min());

    std::printf("Where a showing's time goes, the notice's 2 rows (medians, milliseconds):\n\n"
                "| part | module | set-up dialog | module less dialog |\n|---|---|---|---|\n");
    PrintPartRow("the show: the query, the state text, the rows filled", m_moduleShow.show,
                 m_limitShow.show);
    std::printf("| &emsp;besides, in the host's entry points (taken off) | %.3f | | |\n",
                m_moduleShow.host.Median());
    PrintPartRow("the paint", m_moduleShow.paint, m_limitShow.paint);
    for (int i = 0; i < kPaintParts; ++i)
        PrintPartRow(kPaintPartNames[i], m_moduleShow.part[i], m_limitShow.part[i]);
    std::printf("\n");
}

}   // namespace

int main()
{
    InstalledService service;
    if (!service.IsInstalled() || !service.Start()) {
        std::fprintf(stderr, "path_bench: the upgrade service cannot be installed and started\n");
        return 1;
    }
    CHostMainFrame frame;
    if (!frame.CreateFrame("path bench", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight)) {
        std::fprintf(stderr, "path_bench: no main frame\n");
        return 1;
    }
    frame.ShowWindow(SW_SHOW);
    PaintAll(frame.m_hWnd);
    Bench bench(frame);
    const bool bRan = bench.Run();
    if (bRan)
        bench.Print();
    frame.DestroyWindow();
    return bRan ? 0 : 1;
}
