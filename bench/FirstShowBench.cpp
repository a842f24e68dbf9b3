// The first showing of the notice in a fresh process, phase by phase, against
// the bare dialog's first showing from the same template in fresh processes
// of its own: load (the module, or a DLL with the same imports) and link,
// create, move, show, and the first paint of everything shown, part by part.
// Run without arguments, the bench is the driver: it starts itself again and
// again as a fresh process of each kind in turn and prints the medians; each
// child prints one line of its milliseconds. Every child first makes and
// paints the host's frame, untimed, so that the phases count only what the
// notice, or the dialog, costs.
//
// The kinds (bench/BareNotice.h for the dialog):
//   module   the real Ostvane.dll through the host's window commands; the
//            time spent inside the host's entry points (the record's fill,
//            the login, the query's answer) is the host's and is taken off;
//   bare     bench_same_imports.dll loaded and linked, then the bare dialog
//            made, moved, shown and painted: the platform's floor;
//   setup    the same, set up as the notice is, the plainest way;
//   narrow   the same again with the list's column no wider than the list:
//            no scroll bar, to tell what the notice's 800-pixel column costs.
// Prints its section of docs/benchmarks.md (scripts/bench.sh), the page's
// "path-row:" lines and where the rest goes; alone, under Wine:
// ./scripts/wine-run.sh build/bin/first_show_bench.exe
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/BareNotice.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "bench/HostShare.h"
#include "contract/NoticeIds.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/HostBus.h"
#include "host/sim/HostSession.h"
#include "host/sim/MainFrame.h"
#include "host/sim/ModuleLibrary.h"
#include "host/sim/NoticeHost.h"
#include "host/sim/NoticePlacement.h"

namespace {

constexpr int kProcesses = 15;   // fresh processes of each kind

enum Phase { kLoad, kCreate, kMove, kShow, kPaint, kPhases };
const char* const kPhaseNames[kPhases] = {"load and link", "`_CreateWindow`", "`_MoveWindow`",
                                          "`_ShowWindow` with its answered query",
                                          "the first paint"};

enum PaintPart {
    kPaintDialog,
    kPaintHeading,
    kPaintLabels,
    kPaintEdits,
    kPaintButtons,
    kPaintList,
    kPaintParts
};
const char* const kPaintPartNames[kPaintParts] = {"&emsp;the dialog's background and frame",
                                                  "&emsp;the heading",
                                                  "&emsp;the two labels",
                                                  "&emsp;the two edits",
                                                  "&emsp;the two buttons",
                                                  "&emsp;the list: header, rows, scroll bar"};

enum Kind { kModule, kBare, kSetup, kNarrow, kKinds };
const char* const kKindArgs[kKinds] = {"--module", "--bare", "--setup", "--narrow"};

PaintPart PartOf(int nId)
{
    switch (nId) {
    case IDC_HEADING:
        return kPaintHeading;
    case IDC_RUNNING_VERSION_LABEL:
    case IDC_NEW_VERSION_LABEL:
        return kPaintLabels;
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

// One phase after another, each timed with the host's share beside it;
// the first paint part by part: the dialog's own, then each control's, as
// the message loop paints a parent before its children.
class PhaseClock {
public:
    PhaseClock() : m_dStart(Seconds()), m_dHostAtStart(g_dHostSeconds) {}
    void End(Phase phase)
    {
        m_dMs[phase] = (Seconds() - m_dStart) * 1000.0;
        m_dHostMs[phase] = (g_dHostSeconds - m_dHostAtStart) * 1000.0;
        m_dStart = Seconds();
        m_dHostAtStart = g_dHostSeconds;
    }
    void PaintByParts(HWND hDlg)
    {
        double dStart = Seconds();
        RedrawWindow(hDlg, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
        m_dPartMs[kPaintDialog] += (Seconds() - dStart) * 1000.0;
        for (HWND hChild = GetWindow(hDlg, GW_CHILD); hChild;
             hChild = GetWindow(hChild, GW_HWNDNEXT)) {
            dStart = Seconds();
            RedrawWindow(hChild, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            m_dPartMs[PartOf(GetDlgCtrlID(hChild))] += (Seconds() - dStart) * 1000.0;
        }
        PumpPending();
        End(kPaint);
    }
    void Print(Kind kind) const
    {
        std::printf("%s", kKindArgs[kind]);
        for (int i = 0; i < kPhases; ++i)
            std::printf(" %.4f %.4f", m_dMs[i], m_dHostMs[i]);
        for (double dMs : m_dPartMs)
            std::printf(" %.4f", dMs);
        std::printf("\n");
    }

private:
    double m_dStart;
    double m_dHostAtStart;
    double m_dMs[kPhases] = {};
    double m_dHostMs[kPhases] = {};
    double m_dPartMs[kPaintParts] = {};
};

int RunModule(CHostMainFrame& frame)
{
    HostSession session;
    NoticeHost host;
    const RECT place = NoticeRectIn(frame.m_hWnd, frame.Dpi());
    PhaseClock clock;
    if (!host.Start(TimedHostEntry<HostDoDataTransfer>, TimedHostEntry<HostSADoDataTransfer>)) {
        std::fprintf(stderr, "first_show_bench: cannot load the module: %s\n",
                     host.Error().c_str());
        return 1;
    }
    clock.End(kLoad);
    host.CreateNotice(&frame);
    clock.End(kCreate);
    host.MoveNotice(place.left, place.top, place.right, place.bottom);
    clock.End(kMove);
    host.ShowNotice();
    clock.End(kShow);
    HWND hNotice = host.NoticeWindow();
    clock.PaintByParts(hNotice);
    if (!IsWindowVisible(hNotice)) {
        std::fprintf(stderr, "first_show_bench: the notice was not shown\n");
        return 1;
    }
    clock.Print(kModule);
    // The process ends with the notice as it is: the unload is not timed.
    return 0;
}

// What the notice shows in the scenario's first showing: its texts and the
// rows of the server's notes, one a line.
BareSetup SetupOf(const Scenario& scenario)
{
    BareSetup setup;
    setup.runningVersion = scenario.update.displayText;
    setup.newVersion = scenario.update.answerField7;
    const std::string& notes = scenario.answer3001.notes;
    for (size_t nStart = 0;;) {
        const size_t nEnd = notes.find('\n', nStart);
        setup.rows.push_back(
            notes.substr(nStart, nEnd == std::string::npos ? nEnd : nEnd - nStart));
        if (nEnd == std::string::npos)
            break;
        nStart = nEnd + 1;
    }
    return setup;
}

int RunBare(CHostMainFrame& frame, Kind kind)
{
    HostSession session;
    BareSetup setup = SetupOf(session.CurrentScenario());
    // No wider than the list, which the notice keeps 8 pixels narrower
    // than itself: a column that needs no scroll bar.
    if (kind == kNarrow)
        setup.nColumnWidth = kNoticeWidth - 2 * NOTES_LIST_MARGIN - 8;
    ModuleLibrary same;
    const RECT place = NoticeRectIn(frame.m_hWnd, frame.Dpi());
    PhaseClock clock;
    if (!same.Load(ExecutableDirectory() + "\\bench_same_imports.dll") ||
        !same.Link(HostDoDataTransfer, HostSADoDataTransfer, 0, "HostClient")) {
        std::fprintf(stderr, "first_show_bench: cannot load the reference DLL: %s\n",
                     same.Error().c_str());
        return 1;
    }
    clock.End(kLoad);
    HWND hDlg = CreateBareNotice(frame.m_hWnd, kind == kBare ? nullptr : &setup);
    clock.End(kCreate);
    MoveWindow(hDlg, place.left, place.top, place.right - place.left, place.bottom - place.top,
               TRUE);
    clock.End(kMove);
    ShowWindow(hDlg, SW_SHOW);
    clock.End(kShow);
    clock.PaintByParts(hDlg);
    if (!hDlg || !IsWindowVisible(hDlg)) {
        std::fprintf(stderr, "first_show_bench: the bare dialog was not shown\n");
        return 1;
    }
    clock.Print(kind);
    return 0;
}

int RunChild(Kind kind)
{
    CHostMainFrame frame;
    if (!frame.CreateFrame("first showing", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight)) {
        std::fprintf(stderr, "first_show_bench: no main frame\n");
        return 1;
    }
    frame.ShowWindow(SW_SHOW);
    PaintAll(frame.m_hWnd);
    const int nStatus = kind == kModule ? RunModule(frame) : RunBare(frame, kind);
    frame.DestroyWindow();
    return nStatus;
}

// The figures of one kind: per phase, the kind's own and the host's share.
struct KindFigures {
    Samples phase[kPhases];
    Samples host[kPhases];
    Samples part[kPaintParts];
    Samples total;   // all phases, the host's share taken off
    Samples hostTotal;
};

// The output of a fresh child of the kind; empty if it failed.
std::string RunFresh(Kind kind)
{
    char szPath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::string command = std::string("\"") + szPath + "\" " + kKindArgs[kind];
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE hRead = nullptr;
    HANDLE hWrite = nullptr;
    if (!CreatePipe(&hRead, &hWrite, &sa, 0))
        return std::string();
    SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = hWrite;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    const BOOL bStarted = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                                         nullptr, &si, &pi);
    CloseHandle(hWrite);
    std::string out;
    char buffer[512];
    DWORD nRead = 0;
    while (bStarted && ReadFile(hRead, buffer, sizeof buffer, &nRead, nullptr) && nRead > 0)
        out.append(buffer, nRead);
    CloseHandle(hRead);
    DWORD dwExit = 1;
    if (bStarted) {
        WaitForSingleObject(pi.hProcess, INFINITE);
        GetExitCodeProcess(pi.hProcess, &dwExit);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    if (dwExit != 0) {
        std::fprintf(stderr, "first_show_bench: the %s child failed (exit status %lu)\n",
                     kKindArgs[kind], static_cast<unsigned long>(dwExit));
        return std::string();
    }
    return out;
}

// Reads a child's line into the figures; false if it is not one.
bool ReadFigures(Kind kind, const std::string& line, KindFigures& figures)
{
    const char* p = line.c_str() + std::strlen(kKindArgs[kind]);
    if (line.compare(0, std::strlen(kKindArgs[kind]), kKindArgs[kind]) != 0)
        p = nullptr;
    auto next = [&p] {
        char* pEnd = nullptr;
        const double d = p ? std::strtod(p, &pEnd) : 0;
        p = pEnd != p ? pEnd : nullptr;
        return d;
    };
    double dTotal = 0;
    double dHostTotal = 0;
    for (int i = 0; i < kPhases; ++i) {
        const double dMs = next();
        const double dHostMs = next();
        figures.phase[i].Add(dMs - dHostMs);
        figures.host[i].Add(dHostMs);
        dTotal += dMs - dHostMs;
        dHostTotal += dHostMs;
    }
    for (Samples& part : figures.part)
        part.Add(next());
    if (!p) {
        std::fprintf(stderr, "first_show_bench: the %s child printed \"%s\"\n", kKindArgs[kind],
                     line.c_str());
        return false;
    }
    figures.total.Add(dTotal);
    figures.hostTotal.Add(dHostTotal);
    return true;
}

// A difference of medians in words: below 0.05 ms it is within the noise.
std::string Amount(double dMs)
{
    char sz[64];
    std::snprintf(sz, sizeof sz, dMs < 0.05 ? "nothing to speak of (%.2f ms)" : "%.2f ms", dMs);
    return sz;
}

// A row of medians: the module, the three others, the module's ratios.
template <typename Pick>
void PrintRow(const char* pszName, const KindFigures (&figures)[kKinds], Pick pick)
{
    double dMedian[kKinds];
    for (int k = 0; k < kKinds; ++k)
        dMedian[k] = pick(figures[k]).Median();
    std::printf("| %s | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f |\n", pszName, dMedian[kModule],
                dMedian[kBare], dMedian[kSetup], dMedian[kNarrow],
                dMedian[kModule] / dMedian[kBare], dMedian[kModule] / dMedian[kSetup]);
}

int RunDriver()
{
    KindFigures figures[kKinds];
    // Interleaved, so that the machine's moods fall on every kind alike.
    for (int i = 0; i < kProcesses; ++i) {
        for (int k = 0; k < kKinds; ++k) {
            const std::string out = RunFresh(static_cast<Kind>(k));
            if (out.empty() || !ReadFigures(static_cast<Kind>(k), out, figures[k]))
                return 1;
        }
    }
    const KindFigures& module = figures[kModule];
    PrintPathRow("the first showing in a fresh process, load to first paint", module.total,
                 "the bare dialog of the same template after a DLL with the same imports",
                 figures[kBare].total, 2);
    PrintPathRow("&emsp;the same", module.total,
                 "the same dialog set up as the notice is, the plainest way", figures[kSetup].total,
                 2);

    // The toolchain's start file looks for libgcc's DLL by name at each load
    // of a DLL it built; the module's own start file does not: timed alone.
    Samples lookup;
    for (int i = 0; i < 5; ++i) {
        const double dStart = Seconds();
        GetModuleHandleA("libgcc_s_dw2-1.dll");
        lookup.Add((Seconds() - dStart) * 1000.0);
    }
    const KindFigures& bare = figures[kBare];
    const KindFigures& setUp = figures[kSetup];
    const double dSetup = setUp.total.Median() - bare.total.Median();
    const double dOwn = module.total.Median() - setUp.total.Median();
    const double dLoad = module.phase[kLoad].Median() - setUp.phase[kLoad].Median();
    const double dButtons = module.part[kPaintButtons].Median() -
                            setUp.part[kPaintButtons].Median();
    std::printf(
        "path-rest: the first showing in a fresh process: %.2f ms beyond the bare dialog's. "
        "%.2f ms of it is what showing the same things costs the platform (the set-up dialog "
        "against the bare one): %.2f ms the list's horizontal scroll bar alone, which the "
        "notice's 800-pixel column needs and Wine's theme draws from its bitmaps at the show and "
        "at the paint (the set-up dialog with a narrower column is that much quicker), and the "
        "rest the list's first rows and header, the heading's bold font, the edits' texts, the "
        "list placed. The module's own is %.2f ms: %s at its load (the start of the runtime "
        "and the class library it links in; the toolchain's look for a shared libgcc DLL, which "
        "the module's start file skips, would add %.2f ms), %.2f ms its two "
        "buttons' first skinned paint against the system's, %.2f ms the rest (the class "
        "library's objects, the query's own work). The set-up dialog alone, the platform showing "
        "what the notice must show, takes %.2f times the bare dialog: 1.2 times it is out of "
        "reach for the notice while it shows its column, its rows and its heading as it must.\n",
        module.total.Median() - bare.total.Median(), dSetup,
        setUp.total.Median() - figures[kNarrow].total.Median(), dOwn, Amount(dLoad).c_str(),
        lookup.Median(), dButtons, dOwn - dLoad - dButtons,
        setUp.total.Median() / bare.total.Median());

    char szAbout[1400];
    std::snprintf(
        szAbout, sizeof szAbout,
        "The first showing in a fresh process, phase by phase: the real module through the "
        "host's window commands against the bare dialog of template 261, made, moved, shown and "
        "painted by the platform after a DLL with the same imports was loaded and linked (the "
        "floor); against the same dialog set up as the notice is, the plainest way (the edits' "
        "texts, the list's column and rows, the heading's font, the list's place; the system's "
        "buttons); and against that setup with a column no wider than the list (no scroll bar). "
        "Each a fresh process, %d of each kind, interleaved, on one processor; medians in "
        "milliseconds. The time in the host's entry points (the record's fill, the login, the "
        "query's answer) is the host's: it is taken off the module's phases and shown beside "
        "them.",
        kProcesses);
    PrintSectionHead("first_show_bench: the first showing in a fresh process", szAbout);
    std::printf("| phase | module | bare dialog | set up | set up, no scroll bar | module / bare "
                "| module / set up |\n|---|---|---|---|---|---|---|\n");
    for (int i = 0; i < kPhases; ++i) {
        PrintRow(kPhaseNames[i], figures,
                 [i](const KindFigures& f) -> const Samples& { return f.phase[i]; });
        if (i != kPaint)
            continue;
        for (int j = 0; j < kPaintParts; ++j) {
            PrintRow(kPaintPartNames[j], figures,
                     [j](const KindFigures& f) -> const Samples& { return f.part[j]; });
        }
    }
    PrintRow("**load to first paint**", figures,
             [](const KindFigures& f) -> const Samples& { return f.total; });
    std::printf("\nThe host's share, taken off the module's phases: %.2f ms (median).\n\n",
                module.hostTotal.Median());
    return 0;
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc == 1)
        return RunDriver();
    for (int k = 0; k < kKinds; ++k) {
        if (std::strcmp(argv[1], kKindArgs[k]) == 0)
            return RunChild(static_cast<Kind>(k));
    }
    std::fprintf(stderr,
                 "first_show_bench: unknown argument \"%s\" (none, or --module, --bare, --setup, "
                 "--narrow)\n",
                 argv[1]);
    return 2;
}
