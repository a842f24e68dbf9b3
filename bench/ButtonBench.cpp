// Paint costs of the family's button, each set against a baseline measured
// in the same run: the paint against the same image drawn through GDI pixel
// by pixel where the rule is per pixel, the glow read and written one pixel
// at a time as the paint first did it (the tests' expected paint, the
// reference), against a disabled button's paint (no glow) and against its
// pixel count; the glow alone on the button's own image against the glow's
// arithmetic alone on plain memory. The subjects are timed in turns, so
// that a noisy moment falls on all of them alike.
// Prints its section of docs/benchmarks.md (scripts/bench.sh); alone, under
// Wine: ./scripts/wine-run.sh build/bin/button_bench.exe
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "controls/CxButton.h"
#include "controls/GlowArithmetic.h"
#include "tests/controls/ExpectedPaint.h"

namespace {

const int kRounds = 15;

// One thing timed: per round, its state set up untimed, then calls until
// 5 ms have passed (3 at least), giving one sample in milliseconds a call.
struct Subject {
    std::string name;
    std::function<void()> prepare;
    std::function<void()> work;
    Samples samples;
};

void TimeInTurns(std::vector<Subject>& subjects)
{
    for (Subject& s : subjects) {
        s.prepare();
        s.work();   // warm up
    }
    for (int round = 0; round < kRounds; ++round) {
        for (Subject& s : subjects) {
            s.prepare();
            int nCalls = 0;
            const double dStart = Seconds();
            double dElapsed = 0;
            do {
                s.work();
                ++nCalls;
                dElapsed = Seconds() - dStart;
            } while (nCalls < 3 || dElapsed < 0.005);
            s.samples.Add(dElapsed * 1000.0 / nCalls);
        }
    }
}

// A paint target as the system gives one: a memory DC holding a bitmap
// compatible with the screen.
class PaintTarget {
public:
    PaintTarget(int nWidth, int nHeight)
    {
        m_dc.CreateCompatibleDC(nullptr);
        CDC screen;
        screen.Attach(::GetDC(nullptr));
        m_bitmap.CreateCompatibleBitmap(&screen, nWidth, nHeight);
        ::ReleaseDC(nullptr, screen.Detach());
        m_pOld = m_dc.SelectObject(&m_bitmap);
    }
    ~PaintTarget()
    {
        if (m_pOld)
            m_dc.SelectObject(m_pOld);
    }
    CDC* DC() { return &m_dc; }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
};

// A family button of a given size on the frame, with its look set before
// every paint (the focus is the frame's, unless the look is focused).
class BenchButton {
public:
    BenchButton(CWnd& frame, int nWidth, int nHeight) : m_frame(frame), m_target(nWidth, nHeight)
    {
        HWND hButton = ::CreateWindowExA(0, "BUTTON", "Start", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                         0, 0, nWidth, nHeight, frame.m_hWnd, nullptr, nullptr,
                                         nullptr);
        ::SendMessageA(hButton, WM_SETFONT,
                       reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        m_button.SubclassWindow(hButton);
        m_dis.CtlType = ODT_BUTTON;
        m_dis.hwndItem = hButton;
        m_dis.hDC = m_target.DC()->m_hDC;
        m_dis.rcItem = {0, 0, nWidth, nHeight};
    }
    ~BenchButton()
    {
        HWND hButton = m_button.UnsubclassWindow();
        ::DestroyWindow(hButton);
    }

    enum Look { Normal, Hover, Pressed, Disabled, Focused };
    void Set(Look look)
    {
        m_button.m_bHover = look == Hover;
        m_button.m_bPressed = look == Pressed;
        m_button.EnableWindow(look != Disabled);
        if (look == Focused)
            m_button.SetFocus();
        else
            m_frame.SetFocus();
    }
    std::function<void()> Look(Look look)
    {
        return [this, look] { Set(look); };
    }
    std::function<void()> Paint()
    {
        return [this] { m_button.DrawItem(&m_dis); };
    }
    std::function<void()> ReferencePaint()
    {
        return [this] {
            const ButtonLook normal = {"normal", FALSE, FALSE, TRUE, false};
            LOGFONTA lf = {};
            ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
            PaintExpectedButton(m_dis.hDC, m_dis.rcItem.right, m_dis.rcItem.bottom, normal, "Start",
                                lf);
        };
    }
    CxButton& Button() { return m_button; }
    CDC* PaintDC() { return m_target.DC(); }

private:
    CWnd& m_frame;
    PaintTarget m_target;
    CxButton m_button;
    DRAWITEMSTRUCT m_dis = {};
};

// The glow of the normal look alone: on an image made as the paint makes
// it (compatible with the paint DC, while that holds its screen-compatible
// bitmap), and its arithmetic alone on a plain block of memory.
class GlowOnly {
public:
    GlowOnly(BenchButton& button, int nWidth, int nHeight)
        : m_geometry(ButtonGlow(nWidth, nHeight, false, false)),
          m_crGlow(button.Button().m_crGlow),
          m_memory(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight), 0x00C8D0D4),
          m_nWidth(nWidth),
          m_nHeight(nHeight)
    {
        m_image.CreateCompatibleBitmap(button.PaintDC(), nWidth, nHeight);
        m_image.Fill(button.Button().m_crFace);
        BITMAP bm = {};
        m_image.GetBitmap(&bm);
        m_nImageBits = bm.bmBitsPixel;
    }
    std::function<void()> Glow()
    {
        return [this] { m_image.DrawGlow(m_crGlow, m_geometry.x, m_geometry.y, m_geometry.nRadius); };
    }
    std::function<void()> Arithmetic()
    {
        return [this] {
            GlowPixels(m_memory.data(), m_nWidth, m_nHeight, m_crGlow, m_geometry.x, m_geometry.y,
                       m_geometry.nRadius);
        };
    }
    int ImageBits() const { return m_nImageBits; }

private:
    GlowCircle m_geometry;
    COLORREF m_crGlow;
    CxBitmap m_image;
    std::vector<DWORD> m_memory;
    int m_nWidth, m_nHeight;
    int m_nImageBits = 0;
};

const Subject& Find(const std::vector<Subject>& subjects, const std::string& name)
{
    for (const Subject& s : subjects)
        if (s.name == name)
            return s;
    static const Subject none;
    std::fprintf(stderr, "button_bench: no subject %s\n", name.c_str());
    return none;
}

double MedianOf(const std::vector<Subject>& subjects, const std::string& name)
{
    return Find(subjects, name).samples.Median();
}

// A row of the ratio of two medians; with a goal (at most dGoal), whether
// it is met.
void PrintRatio(const std::vector<Subject>& subjects, const char* pszWhat, const std::string& a,
                const std::string& b, double dGoal = 0)
{
    const double dRatio = MedianOf(subjects, a) / MedianOf(subjects, b);
    if (dGoal > 0)
        std::printf("| %s | **%.2f** | at most %.1f: %s |\n", pszWhat, dRatio, dGoal,
                    dRatio <= dGoal ? "met" : "**not met**");
    else
        std::printf("| %s | %.2f | |\n", pszWhat, dRatio);
}

}  // namespace

int main()
{
    CWnd frame;
    if (!frame.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200,
                        nullptr, nullptr)) {
        std::fprintf(stderr, "button_bench: no window\n");
        return 1;
    }
    ::SetActiveWindow(frame.m_hWnd);

    const int sizes[][2] = {{75, 23}, {150, 30}, {300, 60}, {600, 120}, {1000, 200}};
    std::vector<std::unique_ptr<BenchButton>> buttons;
    std::vector<std::unique_ptr<GlowOnly>> glows;
    std::vector<Subject> subjects;
    auto add = [&](const std::string& name, std::function<void()> prepare,
                   std::function<void()> work) {
        subjects.push_back({name, std::move(prepare), std::move(work), Samples()});
    };
    const std::function<void()> nothing = [] {};
    for (const auto& s : sizes) {
        buttons.push_back(std::make_unique<BenchButton>(frame, s[0], s[1]));
        BenchButton& b = *buttons.back();
        const std::string size = std::to_string(s[0]) + "x" + std::to_string(s[1]);
        add("paint " + size, b.Look(BenchButton::Normal), b.Paint());
        add("reference paint " + size, b.Look(BenchButton::Normal), b.ReferencePaint());
        add("disabled paint " + size, b.Look(BenchButton::Disabled), b.Paint());
        if (s[0] == 75 || s[0] == 300) {
            add("hover paint " + size, b.Look(BenchButton::Hover), b.Paint());
            add("pressed paint " + size, b.Look(BenchButton::Pressed), b.Paint());
            add("focused paint " + size, b.Look(BenchButton::Focused), b.Paint());
        }
        glows.push_back(std::make_unique<GlowOnly>(b, s[0], s[1]));
        add("glow alone " + size, nothing, glows.back()->Glow());
        add("glow arithmetic alone " + size, nothing, glows.back()->Arithmetic());
    }
    TimeInTurns(subjects);

    char szAbout[1024];
    std::snprintf(szAbout, sizeof szAbout,
                  "A paint of the skinned button (`DrawItem`) against the same image drawn through "
                  "GDI pixel by pixel, the glow read and written one pixel at a time (the tests' "
                  "expected paint, the reference), and against a disabled button's paint, which "
                  "draws no glow; the glow alone on the button's own image (%d bits a pixel, as "
                  "the paint makes it) against its arithmetic alone on plain memory. Each subject "
                  "is timed in turn, %d rounds; milliseconds a call.",
                  glows.front()->ImageBits(), kRounds);
    PrintSectionHead("button_bench: the skinned button's paint", szAbout);

    std::printf("| subject | median | min | mean |\n|---|---|---|---|\n");
    for (const Subject& s : subjects)
        std::printf("| %s | %.4f | %.4f | %.4f |\n", s.name.c_str(), s.samples.Median(),
                    s.samples.Min(), s.samples.Mean());

    std::printf("\nRatios of medians, measured in this run:\n\n"
                "| ratio | value | goal |\n|---|---|---|\n");
    PrintRatio(subjects, "paint / disabled paint, 75x23 (the notice's)", "paint 75x23",
               "disabled paint 75x23", 1.5);
    PrintRatio(subjects, "paint / disabled paint, 300x60", "paint 300x60", "disabled paint 300x60",
               2);
    PrintRatio(subjects, "glow alone / its arithmetic alone, 75x23", "glow alone 75x23",
               "glow arithmetic alone 75x23", 2);
    PrintRatio(subjects, "glow alone / its arithmetic alone, 300x60", "glow alone 300x60",
               "glow arithmetic alone 300x60", 2);
    PrintRatio(subjects, "reference paint / paint, 75x23 (speed-up)", "reference paint 75x23",
               "paint 75x23");
    PrintRatio(subjects, "reference paint / paint, 300x60 (speed-up)", "reference paint 300x60",
               "paint 300x60");

    // Linear in the pixels: the least-squares line through (pixels, ms)
    // and how far each size lies from it.
    std::printf("\nThe paint (normal look) against its pixel count, and the least-squares line "
                "through the sizes:\n\n"
                "| size | pixels | paint ms | ms a megapixel | the line, ms | glow alone, ms a "
                "megapixel | reference, ms a megapixel |\n|---|---|---|---|---|---|---|\n");
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = sizeof sizes / sizeof sizes[0];
    for (const auto& s : sizes) {
        const double x = s[0] * s[1];
        const double y = MedianOf(subjects, "paint " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double fixed = (sy - slope * sx) / n;
    for (const auto& s : sizes) {
        const std::string size = std::to_string(s[0]) + "x" + std::to_string(s[1]);
        const double x = s[0] * s[1];
        const double y = MedianOf(subjects, "paint " + size);
        std::printf("| %s | %.0f | %.4f | %.2f | %.4f | %.2f | %.2f |\n", size.c_str(), x, y,
                    y * 1e6 / x, fixed + slope * x, MedianOf(subjects, "glow alone " + size) * 1e6 / x,
                    MedianOf(subjects, "reference paint " + size) * 1e6 / x);
    }
    std::printf("\nThe paint's line: %.4f ms + %.2f ms a megapixel.\n\n", fixed, slope * 1e6);

    buttons.clear();
    frame.DestroyWindow();
    return 0;
}
