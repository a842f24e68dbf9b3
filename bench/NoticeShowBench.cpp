// The module's own time for a showing of the notice, through the real
// Ostvane.dll loaded beside this program: "_HideWindow" then "_ShowWindow",
// many times, with the scripted server answering at once. WM_SHOWWINDOW is
// timed from the notice receiving it to its handler returning (the version
// query, the state text, the list emptied and refilled); the time spent
// inside the host's entry points meanwhile (memory, the MAC text, a request
// number, "_DoFunction" and the server's answer) is the host's and is taken
// off. Painting comes later, from the message loop, and is not counted.
// Run under Wine: ./scripts/wine-run.sh build/bin/notice_show_bench.exe
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "bench/BenchClock.h"
#include "contract/NoticeIds.h"
#include "host/instruments/NoticeContents.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/HostBus.h"
#include "host/sim/HostSession.h"
#include "host/sim/MainFrame.h"
#include "host/sim/NoticeHost.h"
#include "host/sim/NoticePlacement.h"

namespace {

constexpr int kShowings = 500;

// Time spent inside the host's entry points, in seconds.
double g_dHostSeconds = 0;

// One of the host's entry points, timed.
template <DataTransferProc pfnHost>
int WINAPI TimedHostEntry(const char* pszModule, const char* pszFunction, CParamList* pParams,
                          char* pReply, int nValue, char* pszError, int nErrorSize)
{
    double dStart = Seconds();
    int nResult = pfnHost(pszModule, pszFunction, pParams, pReply, nValue, pszError, nErrorSize);
    g_dHostSeconds += Seconds() - dStart;
    return nResult;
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
enum { kHandler, kInsertItem, kDeleteAll, kDrawItem, kWatches };
Watch g_watches[kWatches] = {
    {"WM_SHOWWINDOW, handled", WM_SHOWWINDOW},
    {"  LVM_INSERTITEM to the list", LVM_INSERTITEMA},
    {"  LVM_DELETEALLITEMS to the list", LVM_DELETEALLITEMS},
    {"  WM_DRAWITEM, the buttons redrawn", WM_DRAWITEM},
};
bool g_bInShowing = false;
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
            for (Watch& watch : g_watches)
                watch.dMs = 0;
        }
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
    std::printf("  %-40s %9.4f %9.4f\n", pszName, samples.Mean(), samples.Min());
}

bool Measure(CHostMainFrame& frame, const std::string& scenario)
{
    HostSession session(scenario.empty() ? std::string()
                                         : ExecutableDirectory() + "\\scenarios\\" + scenario);
    NoticeHost host;
    if (!host.Start(TimedHostEntry<HostDoDataTransfer>, TimedHostEntry<HostSADoDataTransfer>)) {
        std::printf("cannot load the module: %s\n", host.Error().c_str());
        return false;
    }
    host.CreateNotice(&frame);
    host.MoveNotice(kFrameLeft, kFrameTop, kFrameLeft + kNoticeWidth, kFrameTop + kNoticeHeight);
    host.ShowNotice();
    PumpPending();
    HWND hNotice = host.NoticeWindow();
    HWND hList = GetDlgItem(hNotice, IDC_NOTES_LIST);
    if (!hNotice || !hList) {
        std::printf("no notice window\n");
        return false;
    }
    size_t nRows = ListRows(hList).size();
    HWND watched[kWatches] = {hNotice, hList, hList, hNotice};
    for (int i = 0; i < kWatches; ++i) {
        g_watches[i].hWnd = watched[i];
        g_watches[i].samples = Samples();
    }

    Samples show, hostShare, own, rest, hide;
    {
        ThreadHook before(WH_CALLWNDPROC, BeforeHandler);
        ThreadHook after(WH_CALLWNDPROCRET, AfterHandler);
        if (!before.IsHooked() || !after.IsHooked()) {
            std::printf("no message hooks\n");
            return false;
        }
        for (int i = 0; i < kShowings; ++i) {
            double dStart = Seconds();
            host.HideNotice();
            hide.Add((Seconds() - dStart) * 1000.0);
            PumpPending();

            size_t nSeen = g_watches[kHandler].samples.Count();
            dStart = Seconds();
            host.ShowNotice();
            show.Add((Seconds() - dStart) * 1000.0);
            if (g_watches[kHandler].samples.Count() > nSeen) {
                double dHandler = g_watches[kHandler].dMs;
                hostShare.Add(g_dHostMs);
                own.Add(dHandler - g_dHostMs);
                rest.Add(dHandler - g_dHostMs - g_watches[kInsertItem].dMs -
                         g_watches[kDeleteAll].dMs - g_watches[kDrawItem].dMs);
            }
            PumpPending();
        }
    }
    std::printf("showing the notice %d times; scenario %s, %u list rows\n", kShowings,
                scenario.empty() ? "the embedded default" : scenario.c_str(),
                static_cast<unsigned>(nRows));
    std::printf("  %-40s %9s %9s\n", "milliseconds", "mean", "min");
    PrintRow("\"_ShowWindow\", the whole command", show);
    PrintRow(g_watches[kHandler].pszName, g_watches[kHandler].samples);
    PrintRow("  in the host's entry points", hostShare);
    PrintRow("  the module's own (all but the host's)", own);
    for (int i = kInsertItem; i < kWatches; ++i)
        PrintRow(g_watches[i].pszName, g_watches[i].samples);
    PrintRow("  the rest: query, state text, row cuts", rest);
    PrintRow("\"_HideWindow\", the whole command", hide);
    if (g_watches[kHandler].samples.Count() != static_cast<size_t>(kShowings))
        std::printf("  (WM_SHOWWINDOW seen %u times)\n",
                    static_cast<unsigned>(g_watches[kHandler].samples.Count()));
    host.Stop();
    return true;
}

}  // namespace

int main()
{
    CHostMainFrame frame;
    if (!frame.CreateFrame("bench", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight)) {
        std::printf("no main frame\n");
        return 1;
    }
    frame.ShowWindow(SW_SHOW);
    bool bMeasured = Measure(frame, "") && Measure(frame, "long-notes.ini");
    frame.DestroyWindow();
    return bMeasured ? 0 : 1;
}
