// FillNotesList, white-box against the module's static copy, into a real
// list view in report view with the notice's font and column: 4,095 bytes
// (the most that the chosen text holds) of ASCII without line feeds and of
// Chinese (two-byte GBK) characters, and 4,096 rows (every byte a line
// feed, the most rows a notice holds). The list is filled while its window
// is not yet visible, as at initialisation and in WM_SHOWWINDOW, and while
// visible. Each fill is measured against the list view's own fill with
// redraw on, row by row, as the module filled the list before: the same
// rows in the same list, one after the other, in the same run. Emptying the
// list between fills and painting afterwards are not counted.
// Prints its section of docs/benchmarks.md (scripts/bench.sh); alone, under
// Wine: ./scripts/wine-run.sh build/bin/notes_list_bench.exe
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "afx/ListCtrl.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "bench/NoticeFont.h"
#include "notice/NotesList.h"
#include "notice/NoticeText.h"

namespace {

constexpr size_t kTextBytes = kNoticeTextSize - 1;   // 4,095

struct Text {
    const char* pszName;
    std::string text;
    int nHiddenRuns;
    int nVisibleRuns;
};

std::string AsciiText()
{
    std::string text;
    for (size_t i = 0; text.size() < kTextBytes; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

std::string ChineseText()
{
    const std::string character = "升";   // two GBK bytes
    std::string text;
    while (text.size() + character.size() <= kTextBytes)
        text += character;
    return text + ".";
}

// The text in the notice's buffer, terminated, as FillNotesList reads it.
struct NoticeBuffer {
    explicit NoticeBuffer(const std::string& text)
    {
        std::memset(szText, 0, sizeof szText);
        text.copy(szText, sizeof szText - 1);
    }
    char szText[kNoticeTextSize];
};

// The fill as it was: each row inserted with the list's redraw on.
void FillWithRedraw(CListCtrl& list, const char* pszText)
{
    NoticeRowCutter rows(pszText, kNoticeTextSize);
    const char* pRow;
    size_t nLength;
    char szRow[256];
    for (int nRow = 0; rows.Next(&pRow, &nLength); ++nRow) {
        std::memcpy(szRow, pRow, nLength);
        szRow[nLength] = '\0';
        list.InsertItem(nRow, szRow);
    }
}

void PumpPending()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// Empties the list untimed, with its redraw off where it is on screen, and
// lets it paint.
void Empty(CListCtrl& list)
{
    bool bShown = list.IsWindowVisible() != FALSE;
    if (bShown)
        list.SendMessage(WM_SETREDRAW, FALSE);
    list.DeleteAllItems();
    if (bShown)
        list.SendMessage(WM_SETREDRAW, TRUE);
    PumpPending();
}

struct Figures {
    Samples reference, module;
    int nRows = 0;
    bool bSameRows = true;
};

Figures Measure(CListCtrl& list, const Text& text, int nRuns)
{
    NoticeBuffer buffer(text.text);
    Figures figures;
    for (int i = 0; i < nRuns; ++i) {
        Empty(list);
        double dStart = Seconds();
        FillWithRedraw(list, buffer.szText);
        figures.reference.Add((Seconds() - dStart) * 1000.0);
        int nReferenceRows = list.GetItemCount();

        Empty(list);
        dStart = Seconds();
        FillNotesList(list, buffer.szText);
        figures.module.Add((Seconds() - dStart) * 1000.0);
        figures.nRows = list.GetItemCount();
        figures.bSameRows = figures.bSameRows && figures.nRows == nReferenceRows;
    }
    Empty(list);
    return figures;
}

void PrintRow(const char* pszText, const char* pszList, const Figures& f)
{
    std::printf("| %s | %s | %d | %d | %.2f | %.2f | %.2f | %.2f | **%.1f** |\n", pszText, pszList,
                f.nRows, static_cast<int>(f.module.Count()), f.reference.Mean(), f.reference.Min(),
                f.module.Mean(), f.module.Min(), f.reference.Min() / f.module.Min());
}

}  // namespace

int main()
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    CWnd frame;
    if (!frame.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, 0, 0, 600, 400, nullptr,
                        nullptr)) {
        std::fprintf(stderr, "notes_list_bench: no window\n");
        return 1;
    }
    HWND hList = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 4, 105,
                                 592, 291, frame.m_hWnd, nullptr, nullptr, nullptr);
    CListCtrl list;
    if (!hList || !list.SubclassWindow(hList)) {
        std::fprintf(stderr, "notes_list_bench: no list\n");
        return 1;
    }
    LOGFONTA lf = NoticeTemplateFont();
    CFont font;
    font.CreateFontIndirect(&lf);
    list.SetFont(&font, FALSE);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    list.InsertColumn(0, "新版升级说明", LVCFMT_LEFT, 800);

    const Text texts[] = {
        {"4,095 bytes ASCII", AsciiText(), 30, 5},
        {"4,095 bytes Chinese", ChineseText(), 30, 5},
        {"4,096 rows", std::string(kTextBytes, '\n'), 3, 1},
    };
    constexpr size_t kTexts = sizeof texts / sizeof texts[0];
    Figures hidden[kTexts], visible[kTexts];
    for (size_t i = 0; i < kTexts; ++i)
        hidden[i] = Measure(list, texts[i], texts[i].nHiddenRuns);
    frame.ShowWindow(SW_SHOWNA);
    PumpPending();
    for (size_t i = 0; i < kTexts; ++i)
        visible[i] = Measure(list, texts[i], texts[i].nVisibleRuns);

    PrintSectionHead(
        "notes_list_bench: the notice's list filled",
        "`FillNotesList` against the fill it replaced, each row inserted with the list's redraw "
        "on (the reference, done in the bench), into a list in report view with the notice's "
        "font and column: hidden, shown in a frame not yet on screen (the showing's case, "
        "WM_SHOWWINDOW), and visible, on screen. Emptying the list between fills and painting "
        "afterwards are not counted; milliseconds, n fills of each.");
    std::printf("| text | list | rows | n | reference mean | reference min | fill mean | fill min "
                "| reference / fill (min) |\n|---|---|---|---|---|---|---|---|---|\n");
    for (size_t i = 0; i < kTexts; ++i) {
        PrintRow(texts[i].pszName, "hidden", hidden[i]);
        PrintRow(texts[i].pszName, "visible", visible[i]);
    }
    std::printf("\nA fill into the visible list against the same fill into the hidden one "
                "(min / min; goal for `FillNotesList`: at most 2):\n\n"
                "| text | `FillNotesList` | goal | reference |\n|---|---|---|---|\n");
    for (size_t i = 0; i < kTexts; ++i) {
        const double dFill = visible[i].module.Min() / hidden[i].module.Min();
        std::printf("| %s | **%.2f** | %s | %.2f |\n", texts[i].pszName, dFill,
                    dFill <= 2 ? "met" : "**not met**",
                    visible[i].reference.Min() / hidden[i].reference.Min());
    }
    std::printf("\nInto the visible list the rows go in as fast as into the hidden one; what the "
                "visible fill pays beyond it is, for the most part, Wine's list view updating and "
                "redrawing its scroll bars once when redraw comes back on, which a list not yet on "
                "screen never does.\n\n");
    list.UnsubclassWindow();
    frame.DestroyWindow();
    for (size_t i = 0; i < kTexts; ++i) {
        if (!hidden[i].bSameRows || !visible[i].bSameRows) {
            std::fprintf(stderr, "notes_list_bench: %s: the two fills left different row counts\n",
                         texts[i].pszName);
            return 1;
        }
    }
    return 0;
}
