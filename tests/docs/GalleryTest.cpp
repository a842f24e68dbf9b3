// The README's pictures against what the demo draws today: a picture of a
// shipped scenario in docs/pictures/ is the one HostClient.exe draws
// headless on that scenario, and the button's looks are the ones
// button_looks_picture.exe draws, pixel for pixel; ./scripts/pictures.sh
// draws them all again. So a change that alters the notice and leaves the
// gallery as it was fails here. Every picture the README shows from
// docs/pictures/ must be one the test can draw. The test runs in the source
// tree, where it reads the page, the pictures and the scenarios' names.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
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

// The names (without ".png") of the pictures the page shows from the
// gallery, each once.
std::vector<std::string> GalleryPictures(const MarkdownPage& page)
{
    std::vector<std::string> names;
    const std::string prefix = kGallery;
    for (const std::string& link : page.RelativeLinks()) {
        if (link.compare(0, prefix.size(), prefix) != 0 || link.size() < prefix.size() + 4 ||
            link.compare(link.size() - 4, 4, ".png") != 0)
            continue;
        std::string name = link.substr(prefix.size(), link.size() - prefix.size() - 4);
        bool bSeen = false;
        for (const std::string& seen : names)
            bSeen = bSeen || seen == name;
        if (!bSeen)
            names.push_back(name);
    }
    return names;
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
                  "the first at (%d, %d): #%02X%02X%02X shown, #%02X%02X%02X drawn", xFirst, yFirst, GetRValue(crShown), GetGValue(crShown), GetBValue(crShown),
                  GetRValue(crDrawn), GetGValue(crDrawn), GetBValue(crDrawn));
    return std::to_string(nDiffering) + " of its " +
           std::to_string(static_cast<long>(shown.Width()) * shown.Height()) +
           " pixels differ from what the demo draws, " + szFirst;
}

TEST(Gallery, EveryPictureTheReadmeShowsIsWhatTheDemoDrawsToday)
{
    MarkdownPage page;
    ASSERT_TRUE(page.Read(kReadme)) << "no " << kReadme << " in the current folder";
    const std::vector<std::string> pictures = GalleryPictures(page);
    ASSERT_FALSE(pictures.empty()) << "the README shows no picture from " << kGallery;

    HostClientRun run;
    ASSERT_FALSE(run.HostFolder().empty()) << "the host could not be copied";
    for (const std::string& name : pictures) {
        SCOPED_TRACE(kGallery + name + ".png");
        const std::string drawnPath = run.Folder().File(name + ".png");
        ProgramOutcome outcome;
        if (IsShippedScenario(name)) {
            outcome = run.RunWith("--scenario " + name + " --picture \"" + drawnPath +
                                  "\" --service-log \"" + run.Folder().File(name + ".log") + "\"");
        } else if (name == kButtonLooks) {
            outcome = RunProgram("\"" + ExecutableDirectory() + "\\button_looks_picture.exe\" \"" +
                                     drawnPath + "\"",
                                 run.Folder().Path(), run.Folder().File(name + ".txt"), kRunWaitMs);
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
        ASSERT_TRUE(shown.LoadPng("docs\\pictures\\" + name + ".png")) << shown.Error();
        ASSERT_TRUE(drawn.LoadPng(drawnPath)) << drawn.Error();
        const std::string difference = Difference(shown, drawn);
        EXPECT_TRUE(difference.empty())
            << difference << "; ./scripts/pictures.sh draws the gallery again";
    }
}

}  // namespace
