// Plain dialogs made from the test executable's template, and the report
// list inside one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "afx/ExtensionModule.h"
#include "afx/WindowLibrary.h"
#include "tests/afx/WindowTestKit.h"

namespace {

// Logs creation and exchange steps by name in the order they happen, so a test can compare the
// whole sequence. The three control members get their windows from the first data exchange.
class PlainDialog : public CDialog {
public:
    PlainDialog() : CDialog(800u, nullptr) {}

    std::vector<std::string> events;
    CEdit m_edit;
    CButton m_button;
    CListCtrl m_list;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Logged before the base class sees the message, so the entry marks its arrival.
        if (message == WM_SETFONT)
            events.push_back("WM_SETFONT");
        return CDialog::WindowProc(message, wParam, lParam);
    }
    void PreInitDialog() override { events.push_back("PreInitDialog"); }
    BOOL OnInitDialog() override
    {
        events.push_back("OnInitDialog");
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        events.push_back(pDX->m_bSaveAndValidate ? "save" : "load");
        // Runs on every exchange, in both directions; a member that already has its window is left
        // as it is.
        DDX_Control(pDX, 801, m_edit);
        DDX_Control(pDX, 802, m_button);
        DDX_Control(pDX, 803, m_list);
    }
};

TEST(Dialog, ModelessCreationFromTheExecutablesTemplate)
{
    PlainDialog dlg;
    ASSERT_TRUE(dlg.Create(800u, nullptr));
    // The dialog manager sends the font while it builds the window, before the library's
    // initialisation starts. "load" comes last because OnInitDialog logs itself first and then
    // calls the base, which runs the first exchange.
    const std::vector<std::string> expected = {"WM_SETFONT", "PreInitDialog", "OnInitDialog",
                                               "load"};
    EXPECT_EQ(dlg.events, expected);
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
    EXPECT_EQ(dlg.m_edit.m_hWnd, GetDlgItem(dlg.m_hWnd, 801));
    // The lookup by handle must return the member itself, not a temporary wrapper, which shows
    // that the control was really attached.
    EXPECT_EQ(CWnd::FromHandle(GetDlgItem(dlg.m_hWnd, 802)), &dlg.m_button);
    EXPECT_NE(dlg.GetFont(), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(801), &dlg.m_edit);
    EXPECT_FALSE(dlg.IsWindowVisible());   // the template has no WS_VISIBLE

    // A second exchange does not attach anything twice.
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_edit.m_hWnd, GetDlgItem(dlg.m_hWnd, 801));
    dlg.DestroyWindow();
    // Destroying the dialog destroys its children too, and each attached member has to let go of
    // its handle.
    EXPECT_EQ(dlg.m_edit.m_hWnd, nullptr);
    AfxDeleteTempMaps();
}

TEST(Dialog, TemplatesAreFoundInTheChainOfExtensionLibraries)
{
    char szPath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    *strrchr(szPath, '\\') = '\0';
    // The file name was cut off at the last backslash, so "C:\t\a.exe" has become "C:\t" and the
    // library is looked for beside the executable.
    lstrcatA(szPath, "\\afx_test_resources.dll");
    HMODULE hLibrary = LoadLibraryA(szPath);
    ASSERT_NE(hLibrary, nullptr);

    CDialog outside(810u);
    // Loading the library is not enough: templates are searched only in the executable and in the
    // chain.
    EXPECT_FALSE(outside.Create(810u));   // not yet in the chain

    AFX_EXTENSION_MODULE state = {};
    ASSERT_TRUE(AfxInitExtensionModule(state, hLibrary));
    // The constructor links the object into the chain, and AfxTermExtensionModule deletes it
    // later, so the pointer need not be kept.
    new CDynLinkLibrary(state);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(810), RT_DIALOG), hLibrary);
    CDialog inside(810u);
    ASSERT_TRUE(inside.Create(810u));
    EXPECT_NE(GetDlgItem(inside.m_hWnd, 811), nullptr);
    inside.DestroyWindow();

    AfxTermExtensionModule(state);
    // The library is still loaded here, so the failure comes from leaving the chain. FreeLibrary
    // follows last, when no chain entry refers to the module any more.
    CDialog after(810u);
    EXPECT_FALSE(after.Create(810u));
    FreeLibrary(hLibrary);
}

TEST(Dialog, MissingTemplateCreatesNothing)
{
    PlainDialog dlg;
    // The number passed to Create counts, not the 800 given to the constructor. With no template
    // there is no window, and so not one logged event.
    EXPECT_FALSE(dlg.Create(54322u, nullptr));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_TRUE(dlg.events.empty());
}

TEST(Dialog, OkAndCancelCommandsEndTheDialog)
{
    for (int nCommand : {IDOK, IDCANCEL}) {
        PlainDialog dlg;
        ASSERT_TRUE(dlg.Create(800u, nullptr));
        dlg.ShowWindow(SW_SHOW);
        dlg.events.clear();
        dlg.SendMessage(WM_COMMAND, static_cast<WPARAM>(nCommand), 0);
        EXPECT_FALSE(dlg.IsWindowVisible()) << nCommand;
        EXPECT_EQ(dlg.events,
                  nCommand == IDOK ? std::vector<std::string>{"save"} : std::vector<std::string>{})
            << nCommand;
        dlg.DestroyWindow();
    }
}

TEST(Dialog, DialogManagerKeysWorkForPlainDialogs)
{
    PlainDialog dlg;
    ASSERT_TRUE(dlg.Create(800u, nullptr));
    dlg.ShowWindow(SW_SHOW);
    SetActiveWindow(dlg.m_hWnd);
    dlg.m_edit.SetFocus();
    // A hand-made Tab key press for the edit control. TRUE means the dialog manager consumed it,
    // here by moving the focus to the button.
    MSG msg = {dlg.m_edit.m_hWnd, WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
    EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
    EXPECT_EQ(GetFocus(), dlg.m_button.m_hWnd);
    // A mouse move is no dialog key, so FALSE leaves it to the caller to dispatch.
    MSG mouse = {dlg.m_edit.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
    EXPECT_FALSE(dlg.PreTranslateMessage(&mouse));
    dlg.DestroyWindow();
}

TEST(ListCtrl, ReportViewRows)
{
    PlainDialog dlg;
    ASSERT_TRUE(dlg.Create(800u, nullptr));
    CListCtrl& list = dlg.m_list;
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CListCtrl)));
    DWORD dwOld = list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // 0x30 joins the two style bits set above, 0x20 and 0x10; the mask keeps other extended styles
    // out of the check.
    EXPECT_EQ(dwOld & 0x30, 0u);
    EXPECT_EQ(list.GetExtendedStyle() & 0x30, 0x30u);
    EXPECT_EQ(list.InsertColumn(0, "Notes", LVCFMT_LEFT, 800), 0);
    LVCOLUMNA column = {};
    // The mask names the members to be filled in, here the width alone.
    column.mask = LVCF_WIDTH;
    list.SendMessage(LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(column.cx, 800);

    const char* rows[] = {"first", "", "third row"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.InsertItem(i, rows[i]), i);
    EXPECT_EQ(list.GetItemCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(list.GetItemText(i, 0), rows[i]);
    char szSmall[4];
    // Four bytes hold three characters and the terminator, so "third row" is cut to "thi" and the
    // result is the count without the terminator.
    EXPECT_EQ(list.GetItemText(2, 0, szSmall, sizeof szSmall), 3);
    EXPECT_STREQ(szSmall, "thi");
    // The overload that returns a string has to deliver all 700 characters, so it cannot stop at a
    // small fixed buffer.
    std::string longRow(700, 'x');
    list.InsertItem(3, longRow.c_str());
    EXPECT_EQ(std::string(list.GetItemText(3, 0)), longRow);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    dlg.DestroyWindow();
}

}   // namespace
