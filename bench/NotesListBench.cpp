// FillNotesList, white-box against the module's static copy, into a real
// list view in report view with the notice's font and column, against the
// platform's cheapest way to the same rows: the rows, cut beforehand, each
// sent to the list view with LVM_INSERTITEM, the list's redraw off around
// them while it is shown, as a showing fills it. The texts: 4,095 bytes
// (the most that the chosen text holds) of ASCII without line feeds and of
// Chinese (two-byte GBK) characters, and 4,096 rows (every byte a line
// feed, the most rows a notice holds). The list is filled hidden, as at
// initialisation, and visible, on screen. The two fills alternate; emptying
// the list between fills and painting afterwards are not counted.
// Prints its section of docs/benchmarks.md (scripts/bench.sh) and the
// page's "path-row:" lines; alone, under Wine:
// ./scripts/wine-run.sh build/bin/notes_list_bench.exe
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "afx/ListCtrl.h"
#include "bench/BareNotice.h"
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

// The rows of a text, cut beforehand (untimed), ready to be sent.
std::vector<std::string> RowsOf(const char* pszText)
{
    std::vector<std::string> rows;
    NoticeRowCutter cutter(pszText, kNoticeTextSize);
    const char* pRow;
    size_t nLength;
    while (cutter.Next(&pRow, &nLength))
        rows.emplace_back(pRow, nLength);
    return rows;
}

// The platform's way to the same rows: each sent as it is, with the list's
// redraw off around them while the list is shown.
void FillPlainly(HWND hList, const std::vector<std::string>& rows)
{
    const bool bShown = (GetWindowLongA(hList, GWL_STYLE) & WS_VISIBLE) != 0;
    if (bShown)
        SendMessageA(hList, WM_SETREDRAW, FALSE, 0);
    InsertRows(hList, rows);
    if (bShown) {
        SendMessageA(hList, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(hList, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
    }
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
    Samples limit, module;
    int nRows = 0;
    bool bSameRows = true;
};

Figures Measure(CListCtrl& list, const Text& text, int nRuns)
{
    NoticeBuffer buffer(text.text);
    const std::vector<std::string> rows = RowsOf(buffer.szText);
    Figures figures;
    for (int i = 0; i < nRuns; ++i) {
        Empty(list);
        double dStart = Seconds();
        FillPlainly(list.m_hWnd, rows);
        figures.limit.Add((Seconds() - dStart) * 1000.0);
        const int nLimitRows = list.GetItemCount();

        Empty(list);
        dStart = Seconds();
        FillNotesList(list, buffer.szText);
        figures.module.Add((Seconds() - dStart) * 1000.0);
        figures.nRows = list.GetItemCount();
        figures.bSameRows = figures.bSameRows && figures.nRows == nLimitRows &&
                            figures.nRows == static_cast<int>(rows.size());
    }
    Empty(list);
    return figures;
}

void PrintRow(const char* pszText, const char* pszList, const Figures& f)
{
    std::printf("| %s | %s | %d | %d | %.3f (%.3f) | %.3f (%.3f) | **%.2f** (%.2f) |\n", pszText,
                pszList, f.nRows, static_cast<int>(f.module.Count()), f.module.Median(),
                f.module.Min(), f.limit.Median(), f.limit.Min(),
                f.module.Median() / f.limit.Median(), f.module.Min() / f.limit.Min());
}

void PrintNotesPathRow(const char* pszText, const char* pszList, const Figures& f)
{
    const std::string path = std::string("the notes list filled, ") + pszText + ", " + pszList;
    PrintPathRow(path.c_str(), f.module, "the same rows sent one by one, redraw off while shown",
                 f.limit, 3);
}

}   // namespace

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
        {"4,095 bytes ASCII", AsciiText(), 31, 21},
        {"4,095 bytes Chinese", ChineseText(), 31, 21},
        {"4,096 rows", std::string(kTextBytes, '\n'), 9, 9},
    };
    constexpr size_t kTexts = sizeof texts / sizeof texts[0];
    Figures hidden[kTexts], visible[kTexts];
    for (size_t i = 0; i < kTexts; ++i)
        hidden[i] = Measure(list, texts[i], texts[i].nHiddenRuns);
    frame.ShowWindow(SW_SHOWNA);
    PumpPending();
    for (size_t i = 0; i < kTexts; ++i)
        visible[i] = Measure(list, texts[i], texts[i].nVisibleRuns);

    PrintNotesPathRow("4,096 rows", "visible", visible[2]);
    PrintNotesPathRow("4,095 bytes Chinese", "hidden", hidden[1]);
    PrintSectionHead(
        "notes_list_bench: the notice's list filled",
        "`FillNotesList` (the rows cut and inserted, the list's redraw off while it is shown) "
        "against the same rows, cut beforehand, sent one by one to the list view with "
        "`LVM_INSERTITEM`, the list's redraw off around them while it is shown, into a list in "
        "report view with the notice's font and column: hidden, as at initialisation, and "
        "visible, on screen. Emptying the list between fills and painting afterwards are not "
        "counted; milliseconds, medians (min in brackets), n fills of each, the two in turns.");
    std::printf("| text | list | rows | n | `FillNotesList` | the same rows sent | ratio |\n"
                "|---|---|---|---|---|---|---|\n");
    for (size_t i = 0; i < kTexts; ++i) {
        PrintRow(texts[i].pszName, "hidden", hidden[i]);
        PrintRow(texts[i].pszName, "visible", visible[i]);
    }
    std::printf("\nWhat a visible fill pays beyond a hidden one is, for the most part, the list "
                "view's own: it updates and redraws its scroll bars once when redraw comes back "
                "on, which a hidden list never does; both fills pay it alike.\n\n");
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
