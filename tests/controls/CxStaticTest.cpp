// The family's static text: attaching adds SS_NOTIFY, and hover tracking
// repaints once on entering and once on leaving while holding the capture.
#include "tests/controls/DialogFixture.h"

namespace {

class CxStaticTest : public DialogFixture {
protected:
    void Move(CxStatic& st, int x, int y)
    {
        st.PostMessage(WM_MOUSEMOVE, 0,
                       MAKELPARAM(static_cast<WORD>(static_cast<short>(x)),
                                  static_cast<WORD>(static_cast<short>(y))));
        PumpPending();
    }
};

TEST_F(CxStaticTest, AttachingAddsNotify)
{
    // The heading's template has no SS_NOTIFY.
    EXPECT_NE(dlg.m_stHeading.GetStyle() & SS_NOTIFY, 0u);
    EXPECT_NE(dlg.m_stLabel.GetStyle() & SS_NOTIFY, 0u);
    EXPECT_TRUE(dlg.m_stHeading.IsKindOf(RUNTIME_CLASS(CStatic)));
    EXPECT_STREQ(dlg.m_stHeading.GetRuntimeClass()->m_lpszClassName, "CxStatic");
    EXPECT_FALSE(dlg.m_stHeading.m_bHover);
    EXPECT_EQ(dlg.m_stHeading.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dlg.m_stHeading.GetHoverTextColor(), RGB(0, 0, 0));
}

TEST_F(CxStaticTest, OneRepaintOnEnteringAndOneOnLeaving)
{
    CxStatic& st = dlg.m_stHeading;
    CRect rc;
    st.GetClientRect(&rc);
    MessageLog log;
    ::ValidateRect(st.m_hWnd, nullptr);
    Move(st, 2, 2);
    EXPECT_TRUE(st.m_bHover);
    EXPECT_EQ(::GetCapture(), st.m_hWnd);
    EXPECT_EQ(log.Count(st.m_hWnd, WM_PAINT), 1);
    Move(st, 3, 3);
    Move(st, rc.right - 1, rc.bottom - 1);   // the last pixel inside
    EXPECT_EQ(log.Count(st.m_hWnd, WM_PAINT), 1);
    EXPECT_EQ(::GetCapture(), st.m_hWnd);

    // A click while hovered goes to the static and on to its default
    // processing, which tells the parent.
    st.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PumpPending();
    int nClicked = 0;
    for (const LoggedMessage& m : log.For(dlg.m_hWnd))
        nClicked += m.message == WM_COMMAND &&
                    m.wParam == MAKEWPARAM(IDC_STATIC_HEADING, STN_CLICKED);
    EXPECT_EQ(nClicked, 1);
    st.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    PumpPending();
    EXPECT_TRUE(st.m_bHover);

    Move(st, rc.right, 2);   // the right edge is outside
    EXPECT_FALSE(st.m_bHover);
    EXPECT_NE(::GetCapture(), st.m_hWnd);
    EXPECT_EQ(log.Count(st.m_hWnd, WM_PAINT), 2);
    Move(st, rc.right + 5, 2);
    EXPECT_EQ(log.Count(st.m_hWnd, WM_PAINT), 2);
}

TEST_F(CxStaticTest, LosingTheCaptureElsewhereKeepsTheFlag)
{
    CxStatic& st = dlg.m_stHeading;
    Move(st, 2, 2);
    ASSERT_TRUE(st.m_bHover);
    dlg.m_btnOther.SetCapture();
    PumpPending();
    EXPECT_TRUE(st.m_bHover);
}

}   // namespace
