// Paint costs of the family's button: one DrawItem in each look, and the
// glow alone, for a button of the notice's size and a large one. Run under
// Wine: ./scripts/wine-run.sh build/bin/button_bench.exe
#include <cstdio>
#include <cmath>
#include <functional>

#include "bench/BenchClock.h"
#include "controls/CxButton.h"

namespace {

// Milliseconds per call, over at least 20 calls and a quarter of a second.
double MillisecondsPer(const std::function<void()>& work)
{
    work();   // warm up
    int nCalls = 0;
    const double dStart = Seconds();
    double dElapsed = 0;
    do {
        work();
        ++nCalls;
        dElapsed = Seconds() - dStart;
    } while (nCalls < 20 || dElapsed < 0.25);
    return dElapsed * 1000.0 / nCalls;
}

struct Look {
    const char* name;
    BOOL bHover;
    BOOL bPressed;
    BOOL bEnabled;
    bool bFocused;
};

void Measure(CWnd& frame, int nWidth, int nHeight)
{
    HWND hButton = ::CreateWindowExA(0, "BUTTON", "Start", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0,
                                     0, nWidth, nHeight, frame.m_hWnd, nullptr, nullptr, nullptr);
    ::SendMessageA(hButton, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)),
                   FALSE);
    CxButton button;
    button.SubclassWindow(hButton);

    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap target;
    {
        CDC screen;
        screen.Attach(::GetDC(nullptr));
        target.CreateCompatibleBitmap(&screen, nWidth, nHeight);
        ::ReleaseDC(nullptr, screen.Detach());
    }
    CBitmap* pOld = memory.SelectObject(&target);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.hwndItem = hButton;
    dis.hDC = memory.m_hDC;
    dis.rcItem = {0, 0, nWidth, nHeight};

    const Look looks[] = {
        {"normal", FALSE, FALSE, TRUE, false},  {"hover", TRUE, FALSE, TRUE, false},
        {"pressed", FALSE, TRUE, TRUE, false},  {"disabled", FALSE, FALSE, FALSE, false},
        {"focused", FALSE, FALSE, TRUE, true},
    };
    std::printf("button %d x %d\n", nWidth, nHeight);
    for (const Look& look : looks) {
        button.m_bHover = look.bHover;
        button.m_bPressed = look.bPressed;
        button.EnableWindow(look.bEnabled);
        if (look.bFocused)
            button.SetFocus();
        else
            frame.SetFocus();
        std::printf("  DrawItem %-9s %8.3f ms\n", look.name,
                    MillisecondsPer([&] { button.DrawItem(&dis); }));
    }
    memory.SelectObject(pOld);

    // The glow alone, on a bitmap of the button's size, with the geometry
    // of each look that has one.
    const int xc = nWidth / 2;
    const int r = 3 * static_cast<int>(
                          std::floor(std::sqrt(static_cast<double>(nHeight * nHeight + xc * xc)) + 0.5));
    const struct {
        const char* name;
        int yc;
    } glows[] = {{"normal", nHeight - r}, {"hover", (3 * nHeight) / 2 - r}, {"pressed", 2 * nHeight - r}};
    for (const auto& g : glows) {
        CxBitmap image;
        image.CreateCompatibleBitmap(&memory, nWidth, nHeight);
        image.Fill(button.m_crFace);
        std::printf("  glow     %-9s %8.3f ms\n", g.name,
                    MillisecondsPer([&] { image.DrawGlow(button.m_crGlow, xc, g.yc, r); }));
    }
    button.UnsubclassWindow();
    ::DestroyWindow(hButton);
}

}  // namespace

int main()
{
    CWnd frame;
    if (!frame.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200,
                        nullptr, nullptr)) {
        std::printf("no window\n");
        return 1;
    }
    ::SetActiveWindow(frame.m_hWnd);
    Measure(frame, 75, 23);
    Measure(frame, 300, 60);
    frame.DestroyWindow();
    return 0;
}
