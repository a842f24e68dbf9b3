#include "tests/notice/NoticeFixture.h"

#include <commctrl.h>

#include "host/ExecutableDirectory.h"
#include "notice/NoticeControls.h"
#include "tests/afx/WindowTestKit.h"

void NoticeFixture::SetUp()
{
    ASSERT_TRUE(frame.CreateFrame("Host", 0, 0, 800, 600));
    frame.ShowWindow(SW_SHOW);
}

void NoticeFixture::TearDown()
{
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

void NoticeFixture::OpenNotice()
{
    ASSERT_EQ(host.CreateNotice(&frame).nResult, 1);
    ASSERT_NE(Notice(), nullptr);
    ASSERT_EQ(host.MoveNotice(100, 80, 600, 420).nResult, 1);
    ASSERT_EQ(host.ShowNotice().nResult, 1);
    PumpPending();
}

std::vector<std::string> NoticeFixture::ListRows() const
{
    std::vector<std::string> rows;
    HWND hList = Control(kIdcNotesList);
    int nCount = static_cast<int>(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        char szText[512] = {};
        LVITEMA item = {};
        item.iSubItem = 0;
        item.pszText = szText;
        item.cchTextMax = sizeof szText;
        SendMessageA(hList, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        rows.emplace_back(szText);
    }
    return rows;
}

bool NoticeFixture::StartButtonEnabled() const
{
    return IsWindowEnabled(Control(kIdcStartUpgrade)) != FALSE;
}
