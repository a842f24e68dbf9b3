/*
 * Brings up a host, its frame and the notice for a test, and takes them down again. SetUp makes
 * only the frame; a test then starts a host, and only after that creates or opens the notice.
 * Opening, closing and pressing end by pumping the queue, so that the test sees what posted
 * messages did.
 */
#include "tests/notice/NoticeFixture.h"

#include <commctrl.h>

#include "contract/NoticeIds.h"
#include "host/instruments/NoticeContents.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/HostBus.h"
#include "tests/afx/WindowTestKit.h"

void NoticeFixture::SetUp()
{
    ASSERT_TRUE(frame.CreateFrame("Host", 0, 0, 800, 600));
    frame.ShowWindow(SW_SHOW);
}

void NoticeFixture::TearDown()
{
    // The host stops while the frame it was given still exists; the session goes after both.
    host.Stop();
    PumpPending();
    if (::IsWindow(frame.GetSafeHwnd()))
        frame.DestroyWindow();
    session.reset();
    AfxDeleteTempMaps();
}

void NoticeFixture::StartHost(const std::string& scenario)
{
    std::string path = scenario.empty() ? std::string()
                                        : ExecutableDirectory() + "\\scenarios\\" + scenario;
    session = std::make_unique<HostSession>(path);
    ASSERT_TRUE(host.Start()) << host.Error();
}

void NoticeFixture::StartHostWithModule(const std::string& modulePath)
{
    session = std::make_unique<HostSession>();
    ModuleLibrary& module = host.Module();
    ASSERT_TRUE(module.Load(modulePath)) << module.Error();
    ASSERT_EQ(module.Link(HostDoDataTransfer, HostSADoDataTransfer, 0, "HostClient"), 1)
        << module.Error();
}

void NoticeFixture::CreateNotice()
{
    ASSERT_EQ(host.CreateNotice(&frame).nResult, 1);
    ASSERT_NE(Notice(), nullptr);
}

void NoticeFixture::OpenNotice()
{
    // A fatal assertion leaves only the function it stands in, so the caller has to check for it.
    ASSERT_NO_FATAL_FAILURE(CreateNotice());
    ASSERT_EQ(host.MoveNotice(100, 80, 600, 420).nResult, 1);
    ASSERT_EQ(host.ShowNotice().nResult, 1);
    PumpPending();
}

void NoticeFixture::CloseNotice()
{
    if (HWND hNotice = Notice())
        DestroyWindow(hNotice);
    PumpPending();
    ASSERT_EQ(Notice(), nullptr);
}

GbkTexts NoticeFixture::ListRows() const
{
    // Without the :: the name would find this member, which takes no argument.
    return GbkTextsOf(::ListRows(Control(IDC_NOTES_LIST)));
}

bool NoticeFixture::StartButtonEnabled() const
{
    return IsWindowEnabled(Control(IDC_START_UPGRADE)) != FALSE;
}

GbkText NoticeFixture::ControlText(int nId) const
{
    return WindowText(Control(nId));
}

RECT NoticeFixture::PlaceInNotice(HWND hControl) const
{
    RECT rc = {};
    GetWindowRect(hControl, &rc);
    // Two points, so both corners move: with the client origin at screen (100, 80), a corner at
    // (110, 100) becomes (10, 20).
    MapWindowPoints(nullptr, Notice(), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void NoticeFixture::Press(int nId)
{
    SendMessageA(Control(nId), BM_CLICK, 0, 0);
    PumpPending();
}
