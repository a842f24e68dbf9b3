// A handler that throws: the message goes on as if the map had no entry for
// it, to the system's default for a window of the library's own class and to
// the original procedure for a subclassed control, and the window keeps
// working. A command handler that throws leaves the command not taken.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "afx/WindowLibrary.h"
#include "tests/afx/WindowTestKit.h"

namespace {

class ThrowingWnd : public CWnd {
public:
    bool bThrow = true;
    int nHandled = 0;

    void OnText(LPARAM lParam)
    {
        ++nHandled;
        if (bThrow)
            throw std::bad_alloc();
        // Taken without passing it on: the text stays as it was.
        (void)lParam;
    }
    void OnGo()
    {
        ++nHandled;
        if (bThrow)
            throw std::bad_alloc();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ThrowingWnd, CWnd)
    AFX_MSG_ENTRY(WM_SETTEXT, p->OnText(l); *r = TRUE)
    ON_COMMAND(42, &ThrowingWnd::OnGo)
END_MESSAGE_MAP()

std::string TextOf(HWND hWnd)
{
    char sz[64] = {};
    GetWindowTextA(hWnd, sz, sizeof sz);
    return sz;
}

TEST(ThrowingHandler, TheMessageFallsToDefaultProcessingAndTheWindowGoesOn)
{
    struct Kind {
        const char* pszName;
        bool bSubclassedEdit;
    };
    for (const Kind& kind : {Kind{"a window of the library's class", false},
                             Kind{"a subclassed edit control", true}}) {
        ThrowingWnd wnd;
        if (kind.bSubclassedEdit) {
            HWND hEdit = CreateWindowExA(0, "EDIT", "before", WS_POPUP, 0, 0, 80, 20, nullptr,
                                         nullptr, GetModuleHandleA(nullptr), nullptr);
            ASSERT_NE(hEdit, nullptr);
            ASSERT_TRUE(wnd.SubclassWindow(hEdit)) << kind.pszName;
        } else {
            ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "before", WS_POPUP, 0, 0, 80, 20,
                                     nullptr, nullptr))
                << kind.pszName;
        }
        HWND hWnd = wnd.m_hWnd;

        EXPECT_EQ(SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("after")), TRUE)
            << kind.pszName;
        EXPECT_EQ(wnd.nHandled, 1) << kind.pszName;
        EXPECT_EQ(TextOf(hWnd), "after") << kind.pszName << ": the default set the text";
        EXPECT_FALSE(wnd.OnCmdMsg(42, 0, nullptr, nullptr)) << kind.pszName;

        wnd.bThrow = false;
        EXPECT_EQ(SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("again")), TRUE)
            << kind.pszName;
        EXPECT_EQ(TextOf(hWnd), "after") << kind.pszName << ": the handler took it this time";
        EXPECT_TRUE(wnd.OnCmdMsg(42, 0, nullptr, nullptr)) << kind.pszName;
        EXPECT_EQ(wnd.nHandled, 4) << kind.pszName;

        EXPECT_TRUE(wnd.DestroyWindow()) << kind.pszName;
        EXPECT_EQ(wnd.m_hWnd, nullptr) << kind.pszName;
    }
}

}   // namespace
