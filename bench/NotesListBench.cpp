// FillNotesList on texts of 4,095 bytes, the most that the chosen text
// holds, white-box against the module's static copy, into a real list view
// in report view with the notice's font: ASCII without line feeds, Chinese
// (two-byte GBK) characters, and short lines. The list is filled as the
// notice fills it, while its window is not yet visible (at initialisation
// and in WM_SHOWWINDOW), and once more while visible, where the list view
// also keeps its scroll bars up to date. The cut alone (SplitNoticeRows)
// is timed as well, to tell it from the list's insertions; emptying the
// list between runs is not counted.
// Run under Wine: ./scripts/wine-run.sh build/bin/notes_list_bench.exe
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "afx/ListCtrl.h"
#include "bench/BenchClock.h"
#include "notice/NotesList.h"
#include "notice/NoticeText.h"

namespace {

constexpr int kHiddenRuns = 100;
constexpr int kVisibleRuns = 5;
constexpr size_t kTextBytes = kNoticeTextSize - 1;   // 4,095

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

std::string ShortLines()
{
    std::string text;
    while (text.size() < kTextBytes)
        text += text.size() % 40 == 39 ? '\n' : 'x';
    return text;
}

void Measure(CListCtrl& list, int nRuns, const char* pszName, const std::string& text)
{
    Samples fill, split;
    size_t nRows = 0;
    for (int i = 0; i < nRuns; ++i) {
        list.DeleteAllItems();
        double dStart = Seconds();
        FillNotesList(list, text.c_str());
        fill.Add((Seconds() - dStart) * 1000.0);

        dStart = Seconds();
        nRows = SplitNoticeRows(text.c_str(), kNoticeTextSize).size();
        split.Add((Seconds() - dStart) * 1000.0);
    }
    std::printf("  %-22s %4u rows %10.3f %10.3f %10.4f %10.4f\n", pszName,
                static_cast<unsigned>(nRows), fill.Mean(), fill.Min(), split.Mean(), split.Min());
    if (list.GetItemCount() != static_cast<int>(nRows))
        std::printf("  (the list holds %d rows)\n", list.GetItemCount());
}

void MeasureAll(CListCtrl& list, int nRuns, const char* pszHow)
{
    std::printf("%s, %d runs each; milliseconds\n", pszHow, nRuns);
    std::printf("  %-22s %9s %10s %10s %10s %10s\n", "4,095 bytes of", "", "fill mean",
                "fill min", "cut mean", "cut min");
    Measure(list, nRuns, "ASCII, no line feeds", AsciiText());
    Measure(list, nRuns, "Chinese characters", ChineseText());
    Measure(list, nRuns, "lines of 39 bytes", ShortLines());
}

}  // namespace

int main()
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    CWnd frame;
    if (!frame.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, 0, 0, 600, 400, nullptr,
                        nullptr)) {
        std::printf("no window\n");
        return 1;
    }
    HWND hList = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 4, 105,
                                 592, 291, frame.m_hWnd, nullptr, nullptr, nullptr);
    CListCtrl list;
    if (!hList || !list.SubclassWindow(hList)) {
        std::printf("no list\n");
        return 1;
    }
    // The notice's template font: 9 points of SimSun, 12 pixels at 96 dots
    // an inch.
    LOGFONTA lf = {};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    lstrcpyA(lf.lfFaceName, "宋体");
    CFont font;
    font.CreateFontIndirect(&lf);
    list.SetFont(&font, FALSE);
    list.InsertColumn(0, "新版升级说明", LVCFMT_LEFT, 800);

    MeasureAll(list, kHiddenRuns, "FillNotesList into a list not yet visible");
    frame.ShowWindow(SW_SHOW);
    MeasureAll(list, kVisibleRuns, "FillNotesList into a visible list");
    list.UnsubclassWindow();
    frame.DestroyWindow();
    return 0;
}
