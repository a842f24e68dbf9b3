#include "tests/afx/WindowTestKit.h"

#include <algorithm>
#include <cstdint>

#include "afx/WinApp.h"

namespace {

MessageLog* g_pLog = nullptr;

LRESULT CALLBACK SentHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && g_pLog) {
        auto* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        g_pLog->Add({p->hwnd, p->message, p->wParam, p->lParam, false});
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK PostedHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // PumpPending peeks with PM_NOREMOVE before the pump takes the message; without the PM_REMOVE
    // test such a message would be logged twice.
    if (nCode == HC_ACTION && wParam == PM_REMOVE && g_pLog) {
        auto* p = reinterpret_cast<const MSG*>(lParam);
        g_pLog->Add({p->hwnd, p->message, p->wParam, p->lParam, true});
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// One entry of the GDI handle table that the process environment block
// points to; Type is zero for a free entry.
struct GdiHandleEntry {
    uint64_t object;
    uint32_t owner;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    uint64_t user;
};
// 8 + 4 + 2 + 1 + 1 + 8 = 24 bytes; another size would make the walk over the table read from the
// wrong places.
static_assert(sizeof(GdiHandleEntry) == 24, "GDI handle table entry");
constexpr int kGdiHandleCount = 0x10000;
constexpr size_t kPebGdiSharedHandleTable = 0x94;   // 32-bit process environment block

}   // namespace

MessageLog::MessageLog()
    : m_hSent(SetWindowsHookExA(WH_CALLWNDPROC, SentHook, nullptr, GetCurrentThreadId())),
      m_hPosted(SetWindowsHookExA(WH_GETMESSAGE, PostedHook, nullptr, GetCurrentThreadId()))
{
    g_pLog = this;
}

MessageLog::~MessageLog()
{
    // Cleared first, so a hook call during the unhooking finds no log and just passes the message
    // on.
    g_pLog = nullptr;
    UnhookWindowsHookEx(m_hSent);
    UnhookWindowsHookEx(m_hPosted);
}

std::vector<LoggedMessage> MessageLog::For(HWND hwnd) const
{
    std::vector<LoggedMessage> mine;
    std::copy_if(m_messages.begin(), m_messages.end(), std::back_inserter(mine),
                 [hwnd](const LoggedMessage& m) { return m.hwnd == hwnd; });
    return mine;
}

int MessageLog::Count(HWND hwnd, UINT message) const
{
    return static_cast<int>(
        std::count_if(m_messages.begin(), m_messages.end(), [&](const LoggedMessage& m) {
            return m.hwnd == hwnd && m.message == message;
        }));
}

void PumpPending(int nLimit)
{
    CWinApp* pApp = AfxGetApp();
    MSG msg;
    // The peek makes sure a message is waiting, as GetMessage would block on an empty queue. The
    // limit ends the loop when handlers keep posting or a window never validates its paint.
    for (int i = 0; i < nLimit && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); ++i) {
        if (pApp) {
            pApp->PumpMessage();
        } else if (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

int LiveGdiObjects()
{
    const uint8_t* pPeb = nullptr;
    asm("movl %%fs:0x30, %0" : "=r"(pPeb));   // the thread block's link to the process block
    auto* pTable = *reinterpret_cast<const GdiHandleEntry* const*>(pPeb + kPebGdiSharedHandleTable);
    if (!pTable)
        return -1;
    int nLive = 0;
    for (int i = 0; i < kGdiHandleCount; ++i)
        if (pTable[i].type)
            ++nLive;
    return nLive;
}

Canvas::Canvas(int nWidth, int nHeight, COLORREF crFill)
    : m_hDC(CreateCompatibleDC(nullptr)), m_hBitmap(nullptr), m_hOld(nullptr)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = nWidth;
    // A negative height puts row 0 at the top, so Pixel's y counts downwards.
    bmi.bmiHeader.biHeight = -nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    m_hBitmap = CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    m_hOld = SelectObject(m_hDC, m_hBitmap);
    HBRUSH hFill = CreateSolidBrush(crFill);
    RECT rc = {0, 0, nWidth, nHeight};
    FillRect(m_hDC, &rc, hFill);
    DeleteObject(hFill);
}

Canvas::~Canvas()
{
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(m_hDC, m_hOld);
    DeleteObject(m_hBitmap);
    DeleteDC(m_hDC);
}

COLORREF Canvas::Pixel(int x, int y) const
{
    return GetPixel(m_hDC, x, y);
}
