// The notes list filled with its redraw held off while it is shown, on
// screen or in a dialog not yet on screen: the list view's own fill with
// redraw on, row by row, is the reference, and the list must end up the
// same in every way a user or a program can see: rows, top row, scroll
// bars, column, style, pixels. A list hidden itself is not touched. And
// the rows go to the list as they are cut, with nothing allocated: the
// fill runs inside the host's calls.
//
// On screen the reference costs about 12 ms a row (each insertion updates
// and repaints the scroll bars), a minute for the most rows a notice holds.
// Filled in a frame not yet shown and then shown, the same list ends in
// the same state for a fraction of that: that is the reference for the
// most rows, and a test of its own holds the two references equal where
// the one on screen is cheap.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "afx/ListCtrl.h"
#include "notice/NotesList.h"
#include "notice/NoticeText.h"
#include "tests/afx/WindowTestKit.h"
#include "tests/support/GbkText.h"

// Allocations through this program's operator new, which the module's
// code linked in here uses too.
static long g_nAllocations = 0;

void* operator new(size_t nSize)
{
    ++g_nAllocations;
    if (void* p = std::malloc(nSize ? nSize : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

namespace {

using Rows = GbkTexts;

constexpr int kFrameWidth = 600;
constexpr int kFrameHeight = 400;

// The previous showing's rows, which a refill replaces.
const char kPrevious[] = "旧的说明，第一行\n第二行\n第三行";

std::string FewRows()
{
    return "1. 新增条件单与预埋单功能。\n2. 修正行情刷新偶尔停顿的问题。";
}

// The longest text, cut every way: ASCII and two-byte characters, full rows
// and line feeds.
std::string LongestNotes()
{
    std::string text;
    for (int i = 0; text.size() < kNoticeTextSize - 1; ++i)
        text += i % 3 == 2 ? "Quotes refresh every 500 ms; the depth view keeps its place. "
                           : "新增条件单与预埋单功能：价格条件、时间条件均可设置。\n";
    return text.substr(0, kNoticeTextSize - 1);
}

// The most rows a notice holds: every byte a line feed.
std::string MostRows()
{
    return std::string(kNoticeTextSize - 1, '\n');
}

// The text as the notice holds it: in its buffer, terminated.
struct NoticeBuffer {
    explicit NoticeBuffer(const std::string& text)
    {
        std::memset(szText, 0, sizeof szText);
        text.copy(szText, sizeof szText - 1);
    }
    char szText[kNoticeTextSize];
};

size_t RowCount(const std::string& text)
{
    NoticeBuffer buffer(text);
    NoticeRowCutter cutter(buffer.szText, sizeof buffer.szText);
    const char* pRow;
    size_t nLength;
    size_t nRows = 0;
    while (cutter.Next(&pRow, &nLength))
        ++nRows;
    return nRows;
}

// How the list was filled before: every row inserted with redraw on.
void ReferenceFill(CListCtrl& list, const std::string& text)
{
    NoticeBuffer buffer(text);
    NoticeRowCutter cutter(buffer.szText, sizeof buffer.szText);
    const char* pRow;
    size_t nLength;
    for (int nRow = 0; cutter.Next(&pRow, &nLength); ++nRow)
        list.InsertItem(nRow, std::string(pRow, nLength).c_str());
}

void ReferenceRefill(CListCtrl& list, const std::string& text)
{
    list.DeleteAllItems();
    ReferenceFill(list, text);
}

struct Way {
    std::function<void(CListCtrl&, const std::string&)> fill;
    std::function<void(CListCtrl&, const std::string&)> refill;
};

const Way kReference = {ReferenceFill, ReferenceRefill};
const Way kModule = {[](CListCtrl& list, const std::string& text) {
                         FillNotesList(list, NoticeBuffer(text).szText);
                     },
                     [](CListCtrl& list, const std::string& text) {
                         RefillNotesList(list, NoticeBuffer(text).szText);
                     }};

// Where the list is while it is filled.
enum class Place {
    kHiddenItself,   // no WS_VISIBLE, in a frame on screen
    kNotYetShown,    // shown in a frame not yet on screen: the notice in WM_SHOWWINDOW
    kOnScreen,
};

const char* NameOf(Place place)
{
    switch (place) {
    case Place::kHiddenItself:
        return "list hidden itself";
    case Place::kNotYetShown:
        return "list in a frame not yet shown";
    case Place::kOnScreen:
        return "list on screen";
    }
    return "";
}

// The notice's list as the template makes it, in a frame of its own.
class ListWindow {
public:
    explicit ListWindow(Place place)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "NotesListTestFrame";
        RegisterClassA(&wc);   // the second time it is there already
        m_hFrame = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, kFrameWidth,
                                   kFrameHeight, nullptr, nullptr, wc.hInstance, nullptr);
        DWORD nStyle = WS_CHILD | WS_BORDER | LVS_REPORT;
        if (place != Place::kHiddenItself)
            nStyle |= WS_VISIBLE;
        HWND hList = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", nStyle, 4, 105,
                                     kFrameWidth - 8, kFrameHeight - 109, m_hFrame, nullptr,
                                     wc.hInstance, nullptr);
        if (!hList || !m_list.SubclassWindow(hList))
            return;
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
        m_list.InsertColumn(0, "新版升级说明", LVCFMT_LEFT, 800);
        if (place != Place::kNotYetShown)
            ShowFrame();
        PumpPending();
    }
    ~ListWindow()
    {
        if (m_list.GetSafeHwnd())
            m_list.UnsubclassWindow();
        if (m_hFrame)
            DestroyWindow(m_hFrame);
    }
    ListWindow(const ListWindow&) = delete;
    ListWindow& operator=(const ListWindow&) = delete;

    bool IsMade() const { return m_list.GetSafeHwnd() != nullptr; }
    CListCtrl& List() { return m_list; }
    void ShowFrame() { ShowWindow(m_hFrame, SW_SHOWNA); }

private:
    HWND m_hFrame = nullptr;
    CListCtrl m_list;
};

// What the list shows and answers once the fill is done and painted.
struct ListState {
    Rows rows;
    int nTop = 0;
    bool bHorzBar = false, bVertBar = false;
    SCROLLINFO horz = {}, vert = {};
    int nColumnWidth = 0;
    GbkText columnText;
    LONG nStyle = 0;
    bool bVisible = false;
    std::vector<uint32_t> surface;   // what the window painted on its surface
    std::vector<uint32_t> printed;   // what it paints when asked to print itself
};

SCROLLINFO ScrollBar(HWND hList, int nBar, bool* pbThere)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    *pbThere = GetScrollInfo(hList, nBar, &info) != FALSE;
    return info;
}

// The list's window, frame included, as 32-bit pixels: copied from its
// surface, or printed into a bitmap of ours.
std::vector<uint32_t> Pixels(HWND hList, bool bPrint)
{
    RECT rc;
    GetWindowRect(hList, &rc);
    int nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
    Canvas canvas(nWidth, nHeight, RGB(1, 2, 3));
    if (bPrint) {
        PrintWindow(hList, canvas.DC(), 0);
    } else {
        HDC hWindow = GetWindowDC(hList);
        BitBlt(canvas.DC(), 0, 0, nWidth, nHeight, hWindow, 0, 0, SRCCOPY);
        ReleaseDC(hList, hWindow);
    }
    GdiFlush();
    BITMAP bm = {};
    GetObjectA(GetCurrentObject(canvas.DC(), OBJ_BITMAP), sizeof bm, &bm);
    const auto* pBits = static_cast<const uint32_t*>(bm.bmBits);
    std::vector<uint32_t> pixels(pBits, pBits + static_cast<size_t>(nWidth) * nHeight);
    for (uint32_t& n : pixels)
        n &= 0x00FFFFFF;
    return pixels;
}

ListState StateOf(CListCtrl& list)
{
    HWND hList = list.GetSafeHwnd();
    ListState state;
    for (int i = 0; i < list.GetItemCount(); ++i)
        state.rows.emplace_back(static_cast<const char*>(list.GetItemText(i, 0)));
    state.nTop = static_cast<int>(SendMessageA(hList, LVM_GETTOPINDEX, 0, 0));
    state.horz = ScrollBar(hList, SB_HORZ, &state.bHorzBar);
    state.vert = ScrollBar(hList, SB_VERT, &state.bVertBar);
    char szColumn[64] = {};
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.pszText = szColumn;
    column.cchTextMax = sizeof szColumn;
    SendMessageA(hList, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    state.nColumnWidth = column.cx;
    state.columnText = szColumn;
    state.nStyle = GetWindowLongA(hList, GWL_STYLE);
    state.bVisible = IsWindowVisible(hList) != FALSE;
    state.surface = Pixels(hList, false);
    state.printed = Pixels(hList, true);
    return state;
}

size_t DifferentPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size())
        return a.size() > b.size() ? a.size() : b.size();
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

size_t Colours(std::vector<uint32_t> pixels)
{
    std::sort(pixels.begin(), pixels.end());
    return static_cast<size_t>(std::unique(pixels.begin(), pixels.end()) - pixels.begin());
}

// The messages a fill sends the list itself, in order: the rows and the
// redraw switch. What the list view then does on its own differs by design.
struct FillMessage {
    UINT message;
    WPARAM wParam;
    bool operator==(const FillMessage& o) const
    {
        return message == o.message && wParam == o.wParam;
    }
};
using FillMessages = std::vector<FillMessage>;

std::ostream& operator<<(std::ostream& os, const FillMessage& m)
{
    return os << std::hex << "0x" << m.message << "(" << m.wParam << ")" << std::dec;
}

// What the list's own window procedure receives while the object lives,
// sent and dispatched alike, nested ones included. The list is subclassed
// rather than hooked: under Wine each hooked message costs trips to the
// server, and a fill with redraw on makes some 18 messages a row among the
// thread's windows.
class ListMessages {
public:
    explicit ListMessages(HWND hList) : m_hList(hList)
    {
        s_pActive = this;
        m_pfnOld = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
    }
    ~ListMessages()
    {
        if (m_pfnOld)
            SetWindowLongPtrA(m_hList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOld));
        s_pActive = nullptr;
    }
    ListMessages(const ListMessages&) = delete;
    ListMessages& operator=(const ListMessages&) = delete;

    bool IsListening() const { return m_pfnOld != nullptr; }
    const std::vector<FillMessage>& All() const { return m_messages; }

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        ListMessages* pLog = s_pActive;
        pLog->m_messages.push_back({message, wParam});
        return CallWindowProcA(pLog->m_pfnOld, hWnd, message, wParam, lParam);
    }

    static ListMessages* s_pActive;
    HWND m_hList;
    WNDPROC m_pfnOld = nullptr;
    std::vector<FillMessage> m_messages;
};

ListMessages* ListMessages::s_pActive = nullptr;

FillMessages FillMessagesOf(const ListMessages& log)
{
    FillMessages messages;
    for (const FillMessage& m : log.All()) {
        if (m.message == WM_SETREDRAW || m.message == LVM_INSERTITEMA ||
            m.message == LVM_DELETEALLITEMS)
            messages.push_back({m.message, m.message == WM_SETREDRAW ? m.wParam : 0});
    }
    return messages;
}

// Painting messages the list received while its redraw was off.
int PaintsWhileOff(const ListMessages& log)
{
    bool bOff = false;
    int nPaints = 0;
    for (const FillMessage& m : log.All()) {
        if (m.message == WM_SETREDRAW)
            bOff = m.wParam == FALSE;
        else if (bOff &&
                 (m.message == WM_PAINT || m.message == WM_NCPAINT || m.message == WM_ERASEBKGND))
            ++nPaints;
    }
    return nPaints;
}

FillMessages Expected(bool bVisible, bool bDeleteFirst, size_t nRows)
{
    FillMessages messages;
    if (bVisible)
        messages.push_back({WM_SETREDRAW, FALSE});
    if (bDeleteFirst)
        messages.push_back({LVM_DELETEALLITEMS, 0});
    messages.insert(messages.end(), nRows, FillMessage{LVM_INSERTITEMA, 0});
    if (bVisible)
        messages.push_back({WM_SETREDRAW, TRUE});
    return messages;
}

// One notice's life as far as the list goes: filled at initialisation with
// the previous rows, then refilled with the text at a showing; the fill
// messages of both, the final state once on screen (where the list is
// shown) and painted.
struct ListLife {
    FillMessages fill, refill;
    int nPaintsWhileOff = 0;
    ListState state;
};

ListLife LifeOf(const Way& way, Place place, const std::string& text)
{
    ListLife life;
    ListWindow window(place);
    EXPECT_TRUE(window.IsMade());
    if (!window.IsMade())
        return life;
    HWND hList = window.List().GetSafeHwnd();
    {
        ListMessages log(hList);
        EXPECT_TRUE(log.IsListening());
        way.fill(window.List(), kPrevious);
        life.fill = FillMessagesOf(log);
        life.nPaintsWhileOff += PaintsWhileOff(log);
    }
    PumpPending();
    {
        ListMessages log(hList);
        EXPECT_TRUE(log.IsListening());
        way.refill(window.List(), text);
        life.refill = FillMessagesOf(log);
        life.nPaintsWhileOff += PaintsWhileOff(log);
    }
    if (place == Place::kNotYetShown)
        window.ShowFrame();   // as the notice is once WM_SHOWWINDOW has been handled
    PumpPending(100000);
    life.state = StateOf(window.List());
    return life;
}

struct FillCase {
    Place place;
    const char* pszText;
    std::string text;
    bool bPrintsText;   // the printed picture shows characters
    Place reference;    // where the reference fill is done: place, or a frame not yet shown
};

// Everything a user or a program sees of the two lists, the same, pixels
// included; the list shown, or hidden, as bShown says.
void ExpectSameState(const ListState& got, const ListState& want, bool bShown, bool bPrintsText)
{
    EXPECT_EQ(got.rows, want.rows);
    EXPECT_EQ(got.nTop, want.nTop);
    EXPECT_EQ(got.bHorzBar, want.bHorzBar);
    EXPECT_EQ(got.bVertBar, want.bVertBar);
    for (auto bar : {&ListState::horz, &ListState::vert}) {
        EXPECT_EQ((got.*bar).nMin, (want.*bar).nMin);
        EXPECT_EQ((got.*bar).nMax, (want.*bar).nMax);
        EXPECT_EQ((got.*bar).nPage, (want.*bar).nPage);
        EXPECT_EQ((got.*bar).nPos, (want.*bar).nPos);
        EXPECT_EQ((got.*bar).nTrackPos, (want.*bar).nTrackPos);
    }
    EXPECT_EQ(got.nColumnWidth, want.nColumnWidth);
    EXPECT_EQ(got.columnText, want.columnText);
    EXPECT_EQ(got.nStyle, want.nStyle);
    EXPECT_EQ(got.bVisible, bShown) << "a hidden list stays hidden";
    EXPECT_EQ(want.bVisible, bShown);
    if (bPrintsText) {
        EXPECT_GT(Colours(want.printed), 2u) << "the picture shows the rows";
    }
    EXPECT_EQ(DifferentPixels(got.printed, want.printed), 0u);
    if (bShown) {
        EXPECT_GT(Colours(want.surface), 2u) << "the list painted itself";
        EXPECT_EQ(DifferentPixels(got.surface, want.surface), 0u);
    }
}

void InitListViews()
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
}

// The module's fill and refill against the fill with redraw on that the
// test performs itself: the same rows and final state, redraw held off only
// while the list is shown, nothing painted meanwhile. Answers the state the
// module's fill left.
ListState ExpectFillAsWithRedrawOn(const FillCase& c)
{
    InitListViews();
    SCOPED_TRACE(std::string(NameOf(c.place)) + ", " + c.pszText +
                 ", reference: " + NameOf(c.reference));
    EXPECT_EQ(c.reference == Place::kHiddenItself, c.place == Place::kHiddenItself)
        << "a list shown and a list hidden end differently";
    const bool bShown = c.place != Place::kHiddenItself;
    const size_t nRows = RowCount(c.text);
    ListLife reference = LifeOf(kReference, c.reference, c.text);
    ListLife module = LifeOf(kModule, c.place, c.text);

    EXPECT_EQ(reference.refill, Expected(false, true, nRows));
    EXPECT_EQ(module.fill, Expected(bShown, false, RowCount(kPrevious)));
    EXPECT_EQ(module.refill, Expected(bShown, true, nRows));
    EXPECT_EQ(module.nPaintsWhileOff, 0) << "nothing is painted while the rows go in";

    EXPECT_EQ(reference.state.rows.size(), nRows);
    if (reference.state.rows.size() == nRows)
        ExpectSameState(module.state, reference.state, bShown, c.bPrintsText);
    return module.state;
}

TEST(NotesList, FillsAsWithRedrawOnAndHoldsRedrawOffOnlyWhileShown)
{
    const FillCase cases[] = {
        {Place::kHiddenItself, "few rows", FewRows(), true, Place::kHiddenItself},
        {Place::kHiddenItself, "4,095-byte notes", LongestNotes(), true, Place::kHiddenItself},
        {Place::kNotYetShown, "few rows", FewRows(), true, Place::kNotYetShown},
        {Place::kNotYetShown, "4,095-byte notes", LongestNotes(), true, Place::kNotYetShown},
        {Place::kNotYetShown, "4,096 rows", MostRows(), false, Place::kNotYetShown},
        {Place::kOnScreen, "few rows", FewRows(), true, Place::kOnScreen},
        {Place::kOnScreen, "4,095-byte notes", LongestNotes(), true, Place::kOnScreen},
    };
    for (const FillCase& c : cases)
        ExpectFillAsWithRedrawOn(c);
}

// The reference of the most rows on screen: the fill with redraw on in a
// frame not yet shown, then shown. A suite of its own, so that it runs
// beside the rest.
TEST(NotesListMostRowsOnScreen, FillsAsWithRedrawOn)
{
    const ListState got = ExpectFillAsWithRedrawOn(
        {Place::kOnScreen, "4,096 rows", MostRows(), false, Place::kNotYetShown});
    // What the most rows must give, whatever the reference: 4,096 empty
    // rows, the first at the top, the vertical bar over all of them.
    EXPECT_EQ(got.rows, Rows(kNoticeTextSize, ""));
    EXPECT_EQ(got.nTop, 0);
    EXPECT_EQ(got.vert.nMin, 0);
    EXPECT_EQ(got.vert.nMax, static_cast<int>(kNoticeTextSize) - 1);
    EXPECT_EQ(got.vert.nPos, 0);
    EXPECT_EQ(got.horz.nPos, 0);
    EXPECT_EQ(got.nColumnWidth, 800);
    EXPECT_EQ(got.columnText, GbkText("新版升级说明"));
}

// What the reference of the most rows on screen rests on: the fill with
// redraw on, done in a frame not yet shown and then shown, leaves the list
// as the same fill on screen does, in everything the state holds.
TEST(NotesList, FillOffScreenThenShownEndsAsTheFillOnScreen)
{
    InitListViews();
    const struct {
        const char* pszText;
        std::string text;
    } texts[] = {{"few rows", FewRows()}, {"4,095-byte notes", LongestNotes()}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.pszText);
        ListLife onScreen = LifeOf(kReference, Place::kOnScreen, t.text);
        ListLife offScreen = LifeOf(kReference, Place::kNotYetShown, t.text);
        EXPECT_EQ(offScreen.fill, onScreen.fill);
        EXPECT_EQ(offScreen.refill, onScreen.refill);
        ASSERT_EQ(onScreen.state.rows.size(), RowCount(t.text));
        ExpectSameState(offScreen.state, onScreen.state, true, true);
    }
}

TEST(NotesList, RowsGoToTheListWithoutAllocating)
{
    InitListViews();
    for (Place place : {Place::kNotYetShown, Place::kOnScreen}) {
        ListWindow window(place);
        ASSERT_TRUE(window.IsMade());
        NoticeBuffer previous(kPrevious), longest(LongestNotes());
        long nBefore = g_nAllocations;
        FillNotesList(window.List(), previous.szText);
        RefillNotesList(window.List(), longest.szText);
        long nAllocated = g_nAllocations - nBefore;
        EXPECT_EQ(nAllocated, 0) << NameOf(place);
        EXPECT_EQ(static_cast<size_t>(window.List().GetItemCount()), RowCount(LongestNotes()))
            << NameOf(place);
    }
}

}   // namespace
