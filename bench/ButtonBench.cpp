// The family's button paint against the platform's cheapest way to the same
// pixels on screen: a blit of the finished image, from a memory DC that
// already holds it, to the same target. The button's rule composes its
// image anew at every paint (face, glow, frame, text, focus frame, each in
// a memory DC of its own, then one transfer), so the paint is also taken
// apart step by step, each step timed on its own as the paint does it, to
// say where its time goes; and the glow on the button's image against its
// arithmetic alone on plain memory, the floor for the glow. At the
// notice's size (75 x 23, the notice's font) and at larger sizes, with the
// line through the paint's cost against the pixel count. The subjects are
// timed in turns, so that a noisy moment falls on all of them alike.
// Prints its section of docs/benchmarks.md (scripts/bench.sh) and the
// page's "path-row:" line for the notice's paint; alone, under Wine:
// ./scripts/wine-run.sh build/bin/button_bench.exe
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "bench/NoticeFont.h"
#include "controls/BitmapDC.h"
#include "controls/CxButton.h"
#include "controls/GlowArithmetic.h"
#include "tests/controls/GlowRule.h"

namespace {

const int kRounds = 21;
const char kCaption[] = "开始升级";

// One thing timed: per round, its state set up untimed, then calls until
// 2 ms have passed (3 at least), giving one sample in milliseconds a call.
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
            } while (nCalls < 3 || dElapsed < 0.002);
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

// A family button of a given size on the frame, with the notice's caption
// and font, its look set before every paint (the focus is the frame's,
// unless the look is focused); and the image of its last paint, ready in a
// memory DC of its own, for the blit.
class BenchButton {
public:
    BenchButton(CWnd& frame, int nWidth, int nHeight, CFont& font)
        : m_frame(frame), m_target(nWidth, nHeight), m_nWidth(nWidth), m_nHeight(nHeight)
    {
        HWND hButton = ::CreateWindowExA(0, "BUTTON", kCaption, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                         0, 0, nWidth, nHeight, frame.m_hWnd, nullptr, nullptr,
                                         nullptr);
        ::SendMessageA(hButton, WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), FALSE);
        m_button.SubclassWindow(hButton);
        m_dis.CtlType = ODT_BUTTON;
        m_dis.hwndItem = hButton;
        m_dis.hDC = m_target.DC()->m_hDC;
        m_dis.rcItem = {0, 0, nWidth, nHeight};
        m_image.CreateCompatibleDC(nullptr);
        m_imageBitmap.CreateCompatibleBitmap(m_target.DC(), nWidth, nHeight);
        m_pOldImage = m_image.SelectObject(&m_imageBitmap);
    }
    ~BenchButton()
    {
        if (m_pOldImage)
            m_image.SelectObject(m_pOldImage);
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
    // The normal look painted once, its pixels kept for the blit.
    std::function<void()> KeepImage()
    {
        return [this] {
            Set(Normal);
            m_button.DrawItem(&m_dis);
            m_image.BitBlt(0, 0, m_nWidth, m_nHeight, m_target.DC(), 0, 0, SRCCOPY);
        };
    }
    std::function<void()> Blit()
    {
        return
            [this] { m_target.DC()->BitBlt(0, 0, m_nWidth, m_nHeight, &m_image, 0, 0, SRCCOPY); };
    }
    // Whether the target holds the kept image now, pixel for pixel.
    bool TargetIsImage()
    {
        for (int y = 0; y < m_nHeight; ++y) {
            for (int x = 0; x < m_nWidth; ++x) {
                if (m_target.DC()->GetPixel(x, y) != m_image.GetPixel(x, y))
                    return false;
            }
        }
        return true;
    }
    CxButton& Button() { return m_button; }
    CDC* PaintDC() { return m_target.DC(); }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

private:
    CWnd& m_frame;
    PaintTarget m_target;
    int m_nWidth, m_nHeight;
    CxButton m_button;
    DRAWITEMSTRUCT m_dis = {};
    CDC m_image;
    CBitmap m_imageBitmap;
    CBitmap* m_pOldImage = nullptr;
};

// The paint's steps, each on its own, as DrawButton and DrawItem do them
// for the normal look: the image's bitmap made (and freed), the face
// filled, the glow, the frame, the text, the image copied to the target.
class PaintSteps {
public:
    explicit PaintSteps(BenchButton& button)
        : m_button(button),
          m_glow(ButtonGlow(button.Width(), button.Height(), false, false)),
          m_rc(0, 0, button.Width(), button.Height())
    {
        m_image.CreateCompatibleBitmap(button.PaintDC(), button.Width(), button.Height());
        HFONT hFont = reinterpret_cast<HFONT>(button.Button().SendMessage(WM_GETFONT));
        ::GetObjectA(hFont, sizeof m_lf, &m_lf);
    }
    std::function<void()> MakeBitmap()
    {
        return [this] {
            CxBitmap image;
            image.CreateCompatibleBitmap(m_button.PaintDC(), m_button.Width(), m_button.Height());
        };
    }
    std::function<void()> Fill()
    {
        return [this] { m_image.Fill(m_button.Button().m_crFace); };
    }
    std::function<void()> Glow()
    {
        return [this] {
            m_image.DrawGlow(m_button.Button().m_crGlow, m_glow.x, m_glow.y, m_glow.nRadius);
        };
    }
    std::function<void()> Frame()
    {
        return [this] { m_image.Draw3dFrame(&m_rc, RGB(128, 128, 128), RGB(0, 0, 0)); };
    }
    std::function<void()> Text()
    {
        return [this] {
            m_image.DrawMaskedText(kCaption, m_rc, m_lf, m_button.Button().m_crText,
                                   DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        };
    }
    // What each step pays before it draws: a memory DC made, the bitmap
    // selected into it and out again, the DC deleted.
    std::function<void()> DCAlone()
    {
        return [this] { BitmapDC target(&m_image); };
    }
    std::function<void()> Copy()
    {
        return [this] {
            BitmapDC source(&m_image);
            if (source.IsReady())
                m_button.PaintDC()->BitBlt(0, 0, m_button.Width(), m_button.Height(), source.DC(),
                                           0, 0, SRCCOPY);
        };
    }

private:
    BenchButton& m_button;
    GlowCircle m_glow;
    CRect m_rc;
    LOGFONTA m_lf = {};
    CxBitmap m_image;
};

// The glow of the normal look alone: on an image made as the paint makes
// it, and its arithmetic alone on a plain block of memory.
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
    }
    std::function<void()> Glow()
    {
        return
            [this] { m_image.DrawGlow(m_crGlow, m_geometry.x, m_geometry.y, m_geometry.nRadius); };
    }
    std::function<void()> Arithmetic()
    {
        return [this] {
            GlowPixels(m_memory.data(), m_nWidth, m_nHeight, m_crGlow, m_geometry.x, m_geometry.y,
                       m_geometry.nRadius);
        };
    }

private:
    GlowCircle m_geometry;
    COLORREF m_crGlow;
    CxBitmap m_image;
    std::vector<DWORD> m_memory;
    int m_nWidth, m_nHeight;
};

const Samples& Find(const std::vector<Subject>& subjects, const std::string& name)
{
    for (const Subject& s : subjects)
        if (s.name == name)
            return s.samples;
    static const Samples none;
    std::fprintf(stderr, "button_bench: no subject %s\n", name.c_str());
    return none;
}

double MedianOf(const std::vector<Subject>& subjects, const std::string& name)
{
    return Find(subjects, name).Median();
}

std::string SizeName(int nWidth, int nHeight)
{
    return std::to_string(nWidth) + "x" + std::to_string(nHeight);
}

}   // namespace

int main()
{
    CWnd frame;
    if (!frame.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200,
                        nullptr, nullptr)) {
        std::fprintf(stderr, "button_bench: no window\n");
        return 1;
    }
    ::SetActiveWindow(frame.m_hWnd);
    LOGFONTA lf = NoticeTemplateFont();
    CFont font;
    font.CreateFontIndirect(&lf);

    const int sizes[][2] = {{75, 23}, {150, 30}, {300, 60}, {600, 120}, {1000, 200}};
    std::vector<std::unique_ptr<BenchButton>> buttons;
    std::vector<std::unique_ptr<GlowOnly>> glows;
    std::unique_ptr<PaintSteps> steps;
    std::vector<Subject> subjects;
    auto add = [&](const std::string& name, std::function<void()> prepare,
                   std::function<void()> work) {
        subjects.push_back({name, std::move(prepare), std::move(work), Samples()});
    };
    const std::function<void()> nothing = [] {};
    for (const auto& s : sizes) {
        buttons.push_back(std::make_unique<BenchButton>(frame, s[0], s[1], font));
        BenchButton& b = *buttons.back();
        const std::string size = SizeName(s[0], s[1]);
        b.KeepImage()();
        add("paint " + size, b.Look(BenchButton::Normal), b.Paint());
        add("blit " + size, nothing, b.Blit());
        if (s[0] == 75) {
            add("hover paint " + size, b.Look(BenchButton::Hover), b.Paint());
            add("pressed paint " + size, b.Look(BenchButton::Pressed), b.Paint());
            add("disabled paint " + size, b.Look(BenchButton::Disabled), b.Paint());
            add("focused paint " + size, b.Look(BenchButton::Focused), b.Paint());
            steps = std::make_unique<PaintSteps>(b);
            add("step: the bitmap made", nothing, steps->MakeBitmap());
            add("step: the face", nothing, steps->Fill());
            add("step: the glow", nothing, steps->Glow());
            add("step: the frame", nothing, steps->Frame());
            add("step: the text", nothing, steps->Text());
            add("step: the copy to the target", nothing, steps->Copy());
            add("a memory DC alone, the bitmap selected and let go", nothing, steps->DCAlone());
        }
        glows.push_back(std::make_unique<GlowOnly>(b, s[0], s[1]));
        add("glow alone " + size, nothing, glows.back()->Glow());
        add("glow arithmetic alone " + size, nothing, glows.back()->Arithmetic());
    }
    TimeInTurns(subjects);
    // The blit's reference is only one if it gives the paint's pixels.
    for (auto& b : buttons) {
        b->Set(BenchButton::Normal);
        b->Paint()();
        if (!b->TargetIsImage()) {
            std::fprintf(stderr, "button_bench: the kept image of %s is not the paint's\n",
                         SizeName(b->Width(), b->Height()).c_str());
            return 1;
        }
    }

    const std::string notice = SizeName(75, 23);
    const Samples& paint = Find(subjects, "paint " + notice);
    const Samples& blit = Find(subjects, "blit " + notice);
    const double dDC = MedianOf(subjects, "a memory DC alone, the bitmap selected and let go");
    std::printf(
        "path-rest: a button's paint: the button's rule composes its image anew at every "
        "paint, each step in a memory DC of its own (face, glow, frame, text with a mask of "
        "its own: six memory DCs in all), then one copy; under Wine a memory DC made, the "
        "bitmap selected and the DC deleted costs %.4f ms by itself, so about %.2f of the "
        "paint's %.4f ms is the DCs the rule asks for. The glow, the only work per pixel, "
        "runs at %.2f times its arithmetic alone on plain memory (button_bench).\n",
        dDC, 6 * dDC / MedianOf(subjects, "paint " + SizeName(75, 23)),
        MedianOf(subjects, "paint " + SizeName(75, 23)),
        MedianOf(subjects, "glow alone " + SizeName(75, 23)) /
            MedianOf(subjects, "glow arithmetic alone " + SizeName(75, 23)));
    std::printf("path-row: | a button's paint (75 x 23, the notice's) | %.4f (%.4f) | a blit of "
                "the same pixels from a memory DC: %.4f (%.4f) | **%.1f** (%.1f) | none: the "
                "button composes its image anew at every paint (see button_bench) |\n",
                paint.Median(), paint.Min(), blit.Median(), blit.Min(),
                paint.Median() / blit.Median(), paint.Min() / blit.Min());

    char szAbout[1200];
    std::snprintf(
        szAbout, sizeof szAbout,
        "A paint of the skinned button (`DrawItem` into a memory DC as the system's paint DC, "
        "the notice's caption and font) against a blit of the same pixels from a memory DC that "
        "already holds them, the platform's cheapest way to them on screen; the paint's steps "
        "each on its own, as the paint does them; the glow alone on the button's image against "
        "its arithmetic alone on plain memory. Each subject timed in turns, %d rounds; "
        "milliseconds a call, medians (min in brackets).",
        kRounds);
    PrintSectionHead("button_bench: the skinned button's paint", szAbout);

    std::printf("| size | paint | blit of the same pixels | paint / blit | glow alone | glow "
                "arithmetic alone | glow / arithmetic |\n|---|---|---|---|---|---|---|\n");
    for (const auto& s : sizes) {
        const std::string size = SizeName(s[0], s[1]);
        const Samples& p = Find(subjects, "paint " + size);
        const Samples& r = Find(subjects, "blit " + size);
        const Samples& g = Find(subjects, "glow alone " + size);
        const Samples& a = Find(subjects, "glow arithmetic alone " + size);
        std::printf("| %s | %.4f (%.4f) | %.4f (%.4f) | %.1f | %.4f | %.4f | %.2f |\n",
                    size.c_str(), p.Median(), p.Min(), r.Median(), r.Min(), p.Median() / r.Median(),
                    g.Median(), a.Median(), g.Median() / a.Median());
    }

    std::printf("\nWhere a paint of the notice's button goes, step by step (the normal look; "
                "medians, milliseconds):\n\n| step | ms | share of the paint |\n|---|---|---|\n");
    double dSteps = 0;
    for (const Subject& s : subjects) {
        if (s.name.compare(0, 6, "step: ") != 0)
            continue;
        dSteps += s.samples.Median();
        std::printf("| %s | %.4f | %.2f |\n", s.name.c_str() + 6, s.samples.Median(),
                    s.samples.Median() / paint.Median());
    }
    std::printf("| the steps together | %.4f | %.2f |\n", dSteps, dSteps / paint.Median());
    std::printf("| the paint | %.4f | 1.00 |\n", paint.Median());
    std::printf("| of which each step's memory DC, alone | %.4f | %.2f |\n", dDC,
                dDC / paint.Median());
    std::printf("\nThe other looks of the notice's button, medians: hover %.4f, pressed %.4f, "
                "disabled (no glow) %.4f, focused (a second frame) %.4f ms.\n",
                MedianOf(subjects, "hover paint " + notice),
                MedianOf(subjects, "pressed paint " + notice),
                MedianOf(subjects, "disabled paint " + notice),
                MedianOf(subjects, "focused paint " + notice));

    // Linear in the pixels: the least-squares line through (pixels, ms).
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = sizeof sizes / sizeof sizes[0];
    for (const auto& s : sizes) {
        const double x = s[0] * s[1];
        const double y = MedianOf(subjects, "paint " + SizeName(s[0], s[1]));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double fixed = (sy - slope * sx) / n;
    std::printf("\nThe paint against its pixel count, the least-squares line through the five "
                "sizes: %.4f ms + %.2f ms a megapixel; the fixed part is the steps' memory DCs, "
                "bitmaps and font, which a size does not change.\n\n",
                fixed, slope * 1e6);

    steps.reset();
    glows.clear();
    buttons.clear();
    frame.DestroyWindow();
    return 0;
}
