// FindNoticeWindow, the host's search for the notice after "_CreateWindow",
// against real windows: one candidate a case, each differing from the
// notice in one of the marks (the dialog class, the notes list, the owner
// or parent, the thread), with the frame that a host names as the parent.
// That it finds the module's own notice, the tests of the notice and the
// example host show.
#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>

#include "contract/NoticeIds.h"
#include "contract/NoticeWindow.h"

namespace {

HWND Frame(HWND hOwner = nullptr)
{
    return CreateWindowExA(0, "STATIC", "frame", WS_POPUP, 0, 0, 300, 200, hOwner, nullptr, nullptr,
                           nullptr);
}

// A window of the class given, with a child of the id given (0: none).
HWND Candidate(const char* pszClass, DWORD dwStyle, HWND hParent, int nChildId)
{
    HWND hWnd = CreateWindowExA(0, pszClass, "candidate", dwStyle, 0, 0, 200, 100, hParent, nullptr,
                                nullptr, nullptr);
    if (hWnd && nChildId)
        CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, hWnd,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(nChildId)), nullptr, nullptr);
    return hWnd;
}

enum class Under { Frame, OtherWindow, FrameAsChild, Nothing };
enum class AskedWith { Frame, FramesChild, Null };

struct SearchCase {
    const char* pszName;
    const char* pszClass;
    Under under;
    int nChildId;
    AskedWith asked;
    bool bFound;
};

void PrintTo(const SearchCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class NoticeWindowSearch : public ::testing::TestWithParam<SearchCase> {
protected:
    void SetUp() override
    {
        hFrame = Frame();
        hOther = Frame();
        ASSERT_NE(hFrame, nullptr);
        ASSERT_NE(hOther, nullptr);
        hFramesChild = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, hFrame, nullptr,
                                       nullptr, nullptr);
        ASSERT_NE(hFramesChild, nullptr);
    }

    void TearDown() override
    {
        DestroyWindow(hFrame);
        DestroyWindow(hOther);
    }

    HWND hFrame = nullptr;
    HWND hOther = nullptr;
    HWND hFramesChild = nullptr;
};

TEST_P(NoticeWindowSearch, FindsOnlyTheDialogWithTheListUnderTheParent)
{
    const SearchCase& c = GetParam();
    HWND hParent = c.under == Under::Frame || c.under == Under::FrameAsChild ? hFrame
                   : c.under == Under::OtherWindow                           ? hOther
                                                                             : nullptr;
    DWORD dwStyle = c.under == Under::FrameAsChild ? WS_CHILD : WS_POPUP | WS_CAPTION;
    // A decoy first, so that the search has to pass one by: a dialog with
    // the list under the other window.
    HWND hDecoy = Candidate("#32770", WS_POPUP, hOther, IDC_NOTES_LIST);
    HWND hCandidate = Candidate(c.pszClass, dwStyle, hParent, c.nChildId);
    ASSERT_NE(hCandidate, nullptr);
    HWND hAsked = c.asked == AskedWith::Frame         ? hFrame
                  : c.asked == AskedWith::FramesChild ? hFramesChild
                                                      : nullptr;

    EXPECT_EQ(FindNoticeWindow(hAsked), c.bFound ? hCandidate : nullptr);
    EXPECT_EQ(FindNoticeWindow(hAsked, GetCurrentThreadId()), FindNoticeWindow(hAsked));
    // Gone, it is found no more.
    DestroyWindow(hCandidate);
    EXPECT_EQ(FindNoticeWindow(hAsked), nullptr);
    DestroyWindow(hDecoy);
}

INSTANTIATE_TEST_SUITE_P(
    Candidates, NoticeWindowSearch,
    ::testing::Values(SearchCase{"APopUpDialogOwnedByTheFrame", "#32770", Under::Frame,
                                 IDC_NOTES_LIST, AskedWith::Frame, true},
                      SearchCase{"AChildDialogOfTheFrame", "#32770", Under::FrameAsChild,
                                 IDC_NOTES_LIST, AskedWith::Frame, true},
                      SearchCase{"AskedWithAChildOfTheOwner", "#32770", Under::Frame,
                                 IDC_NOTES_LIST, AskedWith::FramesChild, true},
                      SearchCase{"AnUnownedDialogForANullParent", "#32770", Under::Nothing,
                                 IDC_NOTES_LIST, AskedWith::Null, true},
                      SearchCase{"ADialogWithoutTheList", "#32770", Under::Frame,
                                 IDC_RUNNING_VERSION, AskedWith::Frame, false},
                      SearchCase{"AnotherClassWithTheList", "STATIC", Under::Frame, IDC_NOTES_LIST,
                                 AskedWith::Frame, false},
                      SearchCase{"ADialogUnderAnotherWindow", "#32770", Under::OtherWindow,
                                 IDC_NOTES_LIST, AskedWith::Frame, false},
                      SearchCase{"AnUnownedDialogForTheFrame", "#32770", Under::Nothing,
                                 IDC_NOTES_LIST, AskedWith::Frame, false}),
    [](const ::testing::TestParamInfo<SearchCase>& info) {
        return std::string(info.param.pszName);
    });

// A notice that another thread made is that thread's: the search of this
// thread passes it by, the search of that thread finds it.
struct OtherThread {
    HWND hFrame;
    HANDLE hMade;
    HANDLE hDone;
    HWND hNotice = nullptr;
};

DWORD WINAPI MakeNoticeAndWait(LPVOID pParameter)
{
    auto* pOther = static_cast<OtherThread*>(pParameter);
    pOther->hNotice = Candidate("#32770", WS_POPUP, pOther->hFrame, IDC_NOTES_LIST);
    SetEvent(pOther->hMade);
    // Its window lives as long as the thread; the frame's thread is not
    // needed meanwhile.
    WaitForSingleObject(pOther->hDone, 10000);
    DestroyWindow(pOther->hNotice);
    return 0;
}

TEST(NoticeWindowThread, IsTheWindowOfTheThreadThatCreatedIt)
{
    HWND hFrame = Frame();
    ASSERT_NE(hFrame, nullptr);
    OtherThread other{hFrame, CreateEventA(nullptr, TRUE, FALSE, nullptr),
                      CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    DWORD dwThreadId = 0;
    HANDLE hThread = CreateThread(nullptr, 0, MakeNoticeAndWait, &other, 0, &dwThreadId);
    ASSERT_NE(hThread, nullptr);
    // The owner's thread answers the creation's messages while it waits.
    while (MsgWaitForMultipleObjects(1, &other.hMade, FALSE, 10000, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    ASSERT_NE(other.hNotice, nullptr);
    EXPECT_EQ(FindNoticeWindow(hFrame), nullptr) << "this thread made no notice";
    EXPECT_EQ(FindNoticeWindow(hFrame, dwThreadId), other.hNotice);

    SetEvent(other.hDone);
    while (MsgWaitForMultipleObjects(1, &hThread, FALSE, 10000, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    CloseHandle(hThread);
    CloseHandle(other.hMade);
    CloseHandle(other.hDone);
    DestroyWindow(hFrame);
}

}   // namespace
