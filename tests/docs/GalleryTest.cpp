// The README's pictures against what the demo draws today: a picture of a
// shipped scenario in docs/pictures/ is the one HostClient.exe draws
// headless on that scenario ("<scenario>-150.png" on a screen at 150 %,
// 144 DPI), and the button's looks are the ones button_looks_picture.exe
// draws, pixel for pixel; ./scripts/pictures.sh draws them all again. So a
// change that alters the notice and leaves the gallery as it was fails here.
// The same test runs once at each DPI the gallery is drawn at, in a prefix
// made for it (OSTVANE_DPI), and checks the pictures of its DPI;
// OSTVANE_GALLERY_DPIS lists the runs, and every picture the README shows
// from docs/pictures/ must be one that a run draws. The test runs in the
// source tree, where it reads the page, the pictures and the scenarios'
// names.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/instruments/WindowPicture.h"
#include "host/sim/ExecutableDirectory.h"
#include "tests/docs/MarkdownTables.h"
#include "tests/host/demo/HostClientRun.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kReadme = "README.md";
constexpr const char* kGallery = "docs/pictures/";
constexpr const char* kButtonLooks = "button-looks";
constexpr DWORD kRunWaitMs = 120000;

bool IsShippedScenario(const std::string& name)
{
    return GetFileAttributesA(("host\\scenarios\\" + name + ".ini").c_str()) !=
           INVALID_FILE_ATTRIBUTES;
}

struct GalleryPicture {
    std::string name;      // without ".png"
    std::string drawing;   // the shipped scenario it shows, or the button's looks
    UINT nDpi;             // of the screen it is drawn on
};

// "upgrade-available-150" is the scenario at 150 %, on a screen at 144 DPI;
// a name without a percent is drawn at 96 DPI.
GalleryPicture PictureNamed(const std::string& name)
{
    const size_t nDash = name.rfind('-');
    if (nDash != std::string::npos && nDash + 1 < name.size() &&
        name.find_first_not_of("0123456789", nDash + 1) == std::string::npos &&
        IsShippedScenario(name.substr(0, nDash))) {
        const int nPercent = std::atoi(name.c_str() + nDash + 1);
        return {name, name.substr(0, nDash), static_cast<UINT>(MulDiv(96, nPercent, 100))};
    }
    return {name, name, 96};
}

// The pictures the page shows from the gallery, each once.
std::vector<GalleryPicture> GalleryPictures(const MarkdownPage& page)
{
    std::vector<GalleryPicture> pictures;
    const std::string prefix = kGallery;
    for (const std::string& link : page.RelativeLinks()) {
        if (link.compare(0, prefix.size(), prefix) != 0 || link.size() < prefix.size() + 4 ||
            link.compare(link.size() - 4, 4, ".png") != 0)
            continue;
        std::string name = link.substr(prefix.size(), link.size() - prefix.size() - 4);
        bool bSeen = false;
        for (const GalleryPicture& seen : pictures)
            bSeen = bSeen || seen.name == name;
        if (!bSeen)
            pictures.push_back(PictureNamed(name));
    }
    return pictures;
}

UINT ScreenDpi()
{
    HDC hScreen = GetDC(nullptr);
    const UINT nDpi = static_cast<UINT>(GetDeviceCaps(hScreen, LOGPIXELSY));
    ReleaseDC(nullptr, hScreen);
    return nDpi;
}

// The DPIs the suite runs the gallery at, "96,144"; 96 alone without it.
std::vector<UINT> GalleryDpis()
{
    std::vector<UINT> dpis;
    const char* pszDpis = std::getenv("OSTVANE_GALLERY_DPIS");
    for (const char* p = pszDpis ? pszDpis : "96"; *p;) {
        char* pEnd = nullptr;
        dpis.push_back(static_cast<UINT>(std::strtoul(p, &pEnd, 10)));
        p = *pEnd ? pEnd + 1 : pEnd;
    }
    return dpis;
}

// Where the two pictures part, or nothing when they are the same.
std::string Difference(const WindowPicture& shown, const WindowPicture& drawn)
{
    if (shown.Width() != drawn.Width() || shown.Height() != drawn.Height())
        return "it is " + std::to_string(shown.Width()) + " x " + std::to_string(shown.Height()) +
               ", the demo draws " + std::to_string(drawn.Width()) + " x " +
               std::to_string(drawn.Height());
    long nDiffering = 0;
    int xFirst = -1, yFirst = -1;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            if (shown.Pixel(x, y) == drawn.Pixel(x, y))
                continue;
            if (nDiffering++ == 0) {
                xFirst = x;
                yFirst = y;
            }
        }
    }
    if (nDiffering == 0)
        return std::string();
    const COLORREF crShown = shown.Pixel(xFirst, yFirst);
    const COLORREF crDrawn = drawn.Pixel(xFirst, yFirst);
    char szFirst[96];
    std::snprintf(szFirst, sizeof szFirst,
                  "the first at (%d, %d): #%02X%02X%02X shown, #%02X%02X%02X drawn", xFirst, yFirst,
                  GetRValue(crShown), GetGValue(crShown), GetBValue(crShown), GetRValue(crDrawn),
                  GetGValue(crDrawn), GetBValue(crDrawn));
    return std::to_string(nDiffering) + " of its " +
           std::to_string(static_cast<long>(shown.Width()) * shown.Height()) +
           " pixels differ from what the demo draws, " + szFirst;
}

TEST(Gallery, EveryPictureTheReadmeShowsIsWhatTheDemoDrawsToday)
{
    const UINT nScreen = ScreenDpi();
    if (const char* pszAsked = std::getenv("OSTVANE_DPI")) {
        ASSERT_EQ(nScreen, static_cast<UINT>(std::atoi(pszAsked))) << "the prefix's screen";
    }
    const std::vector<UINT> runs = GalleryDpis();
    MarkdownPage page;
    ASSERT_TRUE(page.Read(kReadme)) << "no " << kReadme << " in the current folder";
    const std::vector<GalleryPicture> pictures = GalleryPictures(page);
    ASSERT_FALSE(pictures.empty()) << "the README shows no picture from " << kGallery;

    HostClientRun run;
    ASSERT_FALSE(run.HostFolder().empty()) << "the host could not be copied";
    int nChecked = 0;
    for (const GalleryPicture& picture : pictures) {
        SCOPED_TRACE(kGallery + picture.name + ".png");
        if (std::find(runs.begin(), runs.end(), picture.nDpi) == runs.end()) {
            if (nScreen == 96)
                ADD_FAILURE() << "drawn at " << picture.nDpi << " DPI, at which no run of the "
                              << "gallery draws (OSTVANE_GALLERY_DPIS in "
                              << "tests/docs/CMakeLists.txt)";
            continue;
        }
        if (picture.nDpi != nScreen)
            continue;   // the run at its DPI checks it
        const std::string drawnPath = run.Folder().File(picture.name + ".png");
        ProgramOutcome outcome;
        if (IsShippedScenario(picture.drawing)) {
            outcome = run.RunWith("--dpi " + std::to_string(nScreen) + " --scenario " +
                                  picture.drawing + " --picture \"" + drawnPath +
                                  "\" --service-log \"" + run.Folder().File(picture.name + ".log") +
                                  "\"");
        } else if (picture.drawing == kButtonLooks) {
            outcome = RunProgram("\"" + ExecutableDirectory() + "\\button_looks_picture.exe\" \"" +
                                     drawnPath + "\"",
                                 run.Folder().Path(), run.Folder().File(picture.name + ".txt"),
                                 kRunWaitMs);
        } else {
            ADD_FAILURE() << "no shipped scenario of that name, and not the button's looks: the "
                             "test does not know how the picture is drawn (teach it, and "
                             "./scripts/pictures.sh)";
            continue;
        }
        ASSERT_TRUE(outcome.bRan) << outcome.output;
        ASSERT_EQ(outcome.dwExitCode, 0u) << outcome.output;

        WindowPicture shown;
        WindowPicture drawn;
        ASSERT_TRUE(shown.LoadPng("docs\\pictures\\" + picture.name + ".png")) << shown.Error();
        ASSERT_TRUE(drawn.LoadPng(drawnPath)) << drawn.Error();
        const std::string difference = Difference(shown, drawn);
        EXPECT_TRUE(difference.empty())
            << difference << "; ./scripts/pictures.sh draws the gallery again";
        ++nChecked;
    }
    EXPECT_GT(nChecked, 0) << "the README shows no picture at " << nScreen
                           << " DPI: no run of the gallery is needed at it";
}

}   // namespace
