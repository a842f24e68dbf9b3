// The module's own time for a showing of the notice, through the real
// Ostvane.dll loaded beside this program: "_HideWindow" then "_ShowWindow",
// many times, with the scripted server answering at once. WM_SHOWWINDOW is
// timed from the notice receiving it to its handler returning (the version
// query, the state text, the list emptied and refilled); the time spent
// inside the host's entry points meanwhile (memory, the MAC text, a request
// number, "_DoFunction" and the server's answer) is the host's and is taken
// off. Painting comes later, from the message loop, and is not counted.
//
// A showing with the longest notes is measured against one with empty
// notes, in the same run. The record's own field holds 1,023 bytes of
// notes; the longest text the notice shows, 4,095 bytes, comes from a host
// that fills the notes without a terminator on into the fields after them.
// Once the notice is made the bench writes such a record, and the server
// refuses every query (not for trading hours), so that each showing keeps
// it; the empty showing has the same record with its first byte zero. Both
// showings thus send the same query and differ only in the notes. The two
// kinds alternate, each timed showing after an untimed one of its kind.
// The ratio is taken without message hooks: under Wine every hooked
// message costs a few trips to the server, far more than most messages
// themselves; the breakdown is timed with them.
// Prints its section of docs/benchmarks.md (scripts/bench.sh); alone, under
// Wine: ./scripts/wine-run.sh build/bin/notice_show_bench.exe
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "contract/NoticeIds.h"
#include "contract/UpdateRecord.h"
#include "host/instruments/NoticeContents.h"
#include "host/sim/HostBus.h"
#include "host/sim/HostSession.h"
#include "host/sim/MainFrame.h"
#include "host/sim/NoticeHost.h"
#include "host/sim/NoticePlacement.h"
#include "host/sim/RecordAddress.h"

namespace {

constexpr int kShowings = 300;
constexpr size_t kLongestText = 4095;

// Time spent inside the host's entry points, in seconds.
double g_dHostSeconds = 0;
// The module's update record, as the host was last asked to fill it.
UpdateRecord* g_pRecord = nullptr;

// One of the host's entry points, timed.
template <DataTransferProc pfnHost>
int WINAPI TimedHostEntry(const char* pszModule, const char* pszFunction, CParamList* pParams,
                          char* pReply, int nValue, char* pszError, int nErrorSize)
{
    double dStart = Seconds();
    int nResult = pfnHost(pszModule, pszFunction, pParams, pReply, nValue, pszError, nErrorSize);
    g_dHostSeconds += Seconds() - dStart;
    if (std::strcmp(pszFunction, "_GetUpdateData") == 0)
        g_pRecord = RecordAddressIn<UpdateRecord>(pParams);
    return nResult;
}

// Notes of 4,095 bytes, Chinese and ASCII in lines, written from the notes
// field on as a host without terminators would; no zero byte inside, so
// the version state that they cover reads as an upgrade offered. Empty
// notes: the same bytes, the first one zero.
void WriteNotes(UpdateRecord& record, bool bEmpty)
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
    if (bEmpty)
        record.szUpgradeNotes[0] = '\0';
}

// The messages timed while the notice handles WM_SHOWWINDOW (shown), by
// window and message, from the hooks before and after each window
// procedure; the first is the handler itself.
struct Watch {
    Watch(const char* pszWatchName, UINT nWatchMessage)
        : pszName(pszWatchName), nMessage(nWatchMessage)
    {
    }
    const char* pszName;
    UINT nMessage;
    HWND hWnd = nullptr;
    double dStart = 0;
    double dMs = 0;       // this showing's
    Samples samples;      // every showing's
};
enum { kHandler, kInsertItem, kDeleteAll, kSetRedraw, kDrawItem, kWatches };
Watch g_watches[kWatches] = {
    {"WM_SHOWWINDOW, handled", WM_SHOWWINDOW},
    {"&emsp;LVM_INSERTITEM to the list", LVM_INSERTITEMA},
    {"&emsp;LVM_DELETEALLITEMS to the list", LVM_DELETEALLITEMS},
    {"&emsp;WM_SETREDRAW to the list", WM_SETREDRAW},
    {"&emsp;WM_DRAWITEM, the buttons redrawn", WM_DRAWITEM},
};
bool g_bInShowing = false;
int g_nMessages = 0;   // sent to any window of the thread while handled
double g_dHostAtStart = 0;
double g_dHostMs = 0;

bool Matches(const Watch& watch, HWND hWnd, UINT nMessage, WPARAM wParam)
{
    if (watch.hWnd != hWnd || watch.nMessage != nMessage)
        return false;
    return nMessage != WM_SHOWWINDOW || wParam;
}

LRESULT CALLBACK BeforeHandler(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION) {
        if (Matches(g_watches[kHandler], p->hwnd, p->message, p->wParam)) {
            g_bInShowing = true;
            g_dHostAtStart = g_dHostSeconds;
            g_nMessages = 0;
            for (Watch& watch : g_watches)
                watch.dMs = 0;
        }
        if (g_bInShowing)
            ++g_nMessages;
        for (Watch& watch : g_watches) {
            if (g_bInShowing && Matches(watch, p->hwnd, p->message, p->wParam))
                watch.dStart = Seconds();
        }
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK AfterHandler(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (nCode == HC_ACTION && g_bInShowing) {
        for (Watch& watch : g_watches) {
            if (Matches(watch, p->hwnd, p->message, p->wParam))
                watch.dMs += (Seconds() - watch.dStart) * 1000.0;
        }
        if (Matches(g_watches[kHandler], p->hwnd, p->message, p->wParam)) {
            g_bInShowing = false;
            g_dHostMs = (g_dHostSeconds - g_dHostAtStart) * 1000.0;
            for (Watch& watch : g_watches)
                watch.samples.Add(watch.dMs);
        }
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Hooks of this thread, removed when the object goes.
class ThreadHook {
public:
    ThreadHook(int nType, HOOKPROC pfnProc)
        : m_hHook(SetWindowsHookExA(nType, pfnProc, nullptr, GetCurrentThreadId()))
    {
    }
    ~ThreadHook()
    {
        if (m_hHook)
            UnhookWindowsHookEx(m_hHook);
    }
    ThreadHook(const ThreadHook&) = delete;
    ThreadHook& operator=(const ThreadHook&) = delete;
    bool IsHooked() const { return m_hHook != nullptr; }

private:
    HHOOK m_hHook;
};

void PumpPending()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void PrintRow(const char* pszName, const Samples& samples)
{
    std::printf("| %s | %.4f | %.4f |\n", pszName, samples.Mean(), samples.Min());
}

// The figures of one kind of showing.
struct Showing {
    Showing(const char* pszShowingName, bool bEmpty) : pszName(pszShowingName), bEmptyNotes(bEmpty)
    {
    }
    const char* pszName;
    bool bEmptyNotes;
    size_t nRows = 0;
    Samples plainShow;   // "_ShowWindow" with no hooks in the way
    Samples messages;
    Samples show, handler, hostShare, own, watched[kWatches], rest, hide;
};

// One hide and one show, untimed, so that the list holds this kind's rows:
// each timed showing then empties a list of its own kind, as it would
// shown again and again.
void Settle(NoticeHost& host, UpdateRecord& record, const Showing& showing)
{
    host.HideNotice();
    PumpPending();
    WriteNotes(record, showing.bEmptyNotes);
    host.ShowNotice();
    PumpPending();
}

// One hide and one show, timed, with the record's notes as the showing
// wants them; with the message hooks in place, the show's parts too.
void HideAndShow(NoticeHost& host, UpdateRecord& record, Showing& showing, bool bHooked)
{
    double dStart = Seconds();
    host.HideNotice();
    if (bHooked)
        showing.hide.Add((Seconds() - dStart) * 1000.0);
    PumpPending();
    WriteNotes(record, showing.bEmptyNotes);
    if (!bHooked) {
        dStart = Seconds();
        host.ShowNotice();
        showing.plainShow.Add((Seconds() - dStart) * 1000.0);
        PumpPending();
        return;
    }

    size_t nSeen = g_watches[kHandler].samples.Count();
    dStart = Seconds();
    host.ShowNotice();
    showing.show.Add((Seconds() - dStart) * 1000.0);
    if (g_watches[kHandler].samples.Count() > nSeen) {
        double dHandler = g_watches[kHandler].dMs;
        showing.handler.Add(dHandler);
        showing.hostShare.Add(g_dHostMs);
        showing.messages.Add(g_nMessages);
        showing.own.Add(dHandler - g_dHostMs);
        for (int i = kInsertItem; i < kWatches; ++i)
            showing.watched[i].Add(g_watches[i].dMs);
        double dRest = dHandler - g_dHostMs;
        for (int i = kInsertItem; i < kWatches; ++i)
            dRest -= g_watches[i].dMs;
        showing.rest.Add(dRest);
    }
    PumpPending();
}

void PrintShowing(const Showing& showing)
{
    std::printf("Showing the notice %u times, %s (rows in the list: %u), timed with message hooks; "
                "milliseconds:\n\n| | mean | min |\n|---|---|---|\n",
                static_cast<unsigned>(showing.show.Count()), showing.pszName,
                static_cast<unsigned>(showing.nRows));
    PrintRow("`_ShowWindow`, the whole command", showing.show);
    PrintRow(g_watches[kHandler].pszName, showing.handler);
    PrintRow("&emsp;in the host's entry points", showing.hostShare);
    PrintRow("&emsp;the module's own (all but the host's)", showing.own);
    for (int i = kInsertItem; i < kWatches; ++i)
        PrintRow(g_watches[i].pszName, showing.watched[i]);
    PrintRow("&emsp;the rest: query, state text, row cuts", showing.rest);
    PrintRow("`_HideWindow`, the whole command", showing.hide);
    std::printf("\nMessages sent while WM_SHOWWINDOW is handled: %.0f.\n\n",
                showing.messages.Mean());
    if (showing.handler.Count() != showing.show.Count())
        std::fprintf(stderr, "notice_show_bench: WM_SHOWWINDOW seen %u times\n",
                     static_cast<unsigned>(showing.handler.Count()));
}

void PrintRatio(const char* pszName, const Samples& longest, const Samples& empty)
{
    std::printf("| %s | %.4f / %.4f | %.4f / %.4f | **%.2f** | %.2f |\n", pszName, empty.Mean(),
                empty.Min(), longest.Mean(), longest.Min(), longest.Mean() / empty.Mean(),
                longest.Min() / empty.Min());
}

bool Measure(CHostMainFrame& frame)
{
    HostSession session;
    AnswerScenario& answer = session.CurrentScenario().answer3001;
    answer.outcome = AnswerScenario::kRefuse;
    answer.code = "10001";
    answer.message = "refused for the bench";
    NoticeHost host;
    if (!host.Start(TimedHostEntry<HostDoDataTransfer>, TimedHostEntry<HostSADoDataTransfer>)) {
        std::fprintf(stderr, "notice_show_bench: cannot load the module: %s\n",
                     host.Error().c_str());
        return false;
    }
    host.CreateNotice(&frame);
    host.MoveNotice(kFrameLeft, kFrameTop, kFrameLeft + kNoticeWidth, kFrameTop + kNoticeHeight);
    HWND hNotice = host.NoticeWindow();
    HWND hList = GetDlgItem(hNotice, IDC_NOTES_LIST);
    if (!hNotice || !hList || !g_pRecord) {
        std::fprintf(stderr,
                     "notice_show_bench: no notice window, or the record was never filled\n");
        return false;
    }
    Showing empty("empty notes", true);
    Showing longest("4,095-byte notes", false);
    for (Showing* pShowing : {&empty, &longest}) {
        WriteNotes(*g_pRecord, pShowing->bEmptyNotes);
        host.ShowNotice();
        PumpPending();
        pShowing->nRows = ListRows(hList).size();
        host.HideNotice();
        PumpPending();
    }
    HWND watched[kWatches] = {hNotice, hList, hList, hList, hNotice};
    for (int i = 0; i < kWatches; ++i)
        g_watches[i].hWnd = watched[i];
    // The two alternate, so that the machine's moods fall on both.
    for (int i = 0; i < kShowings; ++i) {
        for (Showing* pShowing : {&empty, &longest}) {
            Settle(host, *g_pRecord, *pShowing);
            HideAndShow(host, *g_pRecord, *pShowing, false);
        }
    }
    {
        ThreadHook before(WH_CALLWNDPROC, BeforeHandler);
        ThreadHook after(WH_CALLWNDPROCRET, AfterHandler);
        if (!before.IsHooked() || !after.IsHooked()) {
            std::fprintf(stderr, "notice_show_bench: no message hooks\n");
            return false;
        }
        for (int i = 0; i < kShowings; ++i) {
            for (Showing* pShowing : {&empty, &longest}) {
                Settle(host, *g_pRecord, *pShowing);
                HideAndShow(host, *g_pRecord, *pShowing, true);
            }
        }
    }
    host.Stop();
    g_pRecord = nullptr;

    PrintSectionHead(
        "notice_show_bench: a showing of the notice",
        "Showings of the notice through the real module (`_HideWindow`, then `_ShowWindow`), "
        "with 4,095-byte notes against empty notes, the scripted server answering at once; the "
        "time spent inside the host's entry points is the host's and is taken off. The ratio is "
        "taken without message hooks (under Wine each hooked message costs a few trips to the "
        "server); the breakdown is timed with them.");
    const double dRatio = longest.plainShow.Mean() / empty.plainShow.Mean();
    std::printf("4,095-byte notes against empty notes, milliseconds (mean / min); goal for a "
                "showing: at most 1.5, **%s**:\n\n"
                "| | empty notes | 4,095-byte notes | ratio of means | ratio of mins |\n"
                "|---|---|---|---|---|\n",
                dRatio <= 1.5 ? "met" : "not met");
    PrintRatio("`_ShowWindow`, the whole command", longest.plainShow, empty.plainShow);
    PrintRatio("&emsp;the same, with message hooks", longest.show, empty.show);
    PrintRatio("&emsp;WM_SHOWWINDOW, the module's own", longest.own, empty.own);
    std::printf("\n");
    PrintShowing(empty);
    PrintShowing(longest);
    return true;
}

}  // namespace

int main()
{
    CHostMainFrame frame;
    if (!frame.CreateFrame("bench", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight)) {
        std::fprintf(stderr, "notice_show_bench: no main frame\n");
        return 1;
    }
    frame.ShowWindow(SW_SHOW);
    bool bMeasured = Measure(frame);
    frame.DestroyWindow();
    return bMeasured ? 0 : 1;
}
