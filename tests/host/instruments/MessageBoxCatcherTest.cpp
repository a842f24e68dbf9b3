// The host's hook that answers message boxes, against the system's own
// MessageBoxA, and more than one of them on a thread.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "host/instruments/MessageBoxCatcher.h"
#include "tests/support/GbkText.h"

namespace {

// An in-memory dialog template, built item by item.
class DialogTemplate {
public:
    DialogTemplate(DWORD nStyle, const wchar_t* pszTitle)
    {
        AddDword(nStyle);
        AddDword(0);
        m_words.push_back(0);   // item count, set as items come
        AddWords({10, 10, 200, 80, 0, 0});
        AddText(pszTitle);
    }

    // Predefined classes: 0x0080 button, 0x0081 edit, 0x0082 static.
    void AddItem(WORD nClass, WORD nId, DWORD nStyle, const wchar_t* pszText)
    {
        // Each item has to start on a DWORD boundary, which is an even word index. With the title
        // "notice" the header takes 11 + 7 = 18 words, so the first item needs no padding; with
        // the text "text" it ends at 35, and one word is added before the second.
        if (m_words.size() % 2)
            m_words.push_back(0);
        AddDword(nStyle | WS_CHILD | WS_VISIBLE);
        AddDword(0);
        // The count before this item sets its row: y is 5, 25, 45 and so on. 0xFFFF says that the
        // class follows as a predefined number and not as a string.
        AddWords({5, static_cast<WORD>(5 + 20 * m_words[4]), 100, 14, nId, 0xFFFF, nClass});
        AddText(pszText);
        // A zero word ends the item: it has no creation data.
        m_words.push_back(0);
        ++m_words[4];
    }

    // The pointer goes into the vector's storage, so a later AddItem can invalidate it; ask for it
    // once the items are complete.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void AddDword(DWORD n) { AddWords({LOWORD(n), HIWORD(n)}); }
    void AddWords(std::initializer_list<WORD> words) { m_words.insert(m_words.end(), words); }
    void AddText(const wchar_t* psz)
    {
        for (; *psz; ++psz)
            m_words.push_back(static_cast<WORD>(*psz));
        m_words.push_back(0);
    }

    std::vector<WORD> m_words;
};

// TRUE for WM_INITDIALOG lets the system set the first focus; FALSE for the rest leaves them to
// the default handling.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT nMessage, WPARAM, LPARAM)
{
    return nMessage == WM_INITDIALOG;
}

TEST(MessageBoxCatcher, RecordsTextAndCaptionAndAnswersOk)
{
    MessageBoxCatcher catcher;
    ASSERT_TRUE(catcher.IsHooked());
    const char* pszText = "装入动态链接库(Brenmoor.dll)失败！\n第二行";
    EXPECT_EQ(MessageBoxA(nullptr, pszText, "升级", MB_OK | MB_ICONERROR), IDOK);
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    EXPECT_EQ(GbkText(catcher.Boxes()[0].text), GbkText(pszText));
    EXPECT_EQ(GbkText(catcher.Boxes()[0].caption), GbkText("升级"));
}

TEST(MessageBoxCatcher, RunsTheCallbackWhileTheBoxIsUp)
{
    MessageBoxCatcher catcher;
    int nStage = 1;
    int nStageSeen = 0;
    HWND hBoxSeen = nullptr;
    std::string textSeen;
    catcher.OnBox([&](const CaughtBox& box) {
        nStageSeen = nStage;
        textSeen = box.text;
        hBoxSeen = box.hBox;
        EXPECT_TRUE(IsWindow(box.hBox));
        EXPECT_NE(GetDlgItem(box.hBox, IDOK), nullptr);
    });
    EXPECT_EQ(MessageBoxA(nullptr, "提示", "", MB_OK), IDOK);
    nStage = 2;
    EXPECT_EQ(nStageSeen, 1) << "the callback ran before the box returned";
    EXPECT_EQ(GbkText(textSeen), GbkText("提示"));
    EXPECT_FALSE(IsWindow(hBoxSeen)) << "the box is gone once it has returned";
}

TEST(MessageBoxCatcher, AnswersEveryBoxInTurn)
{
    MessageBoxCatcher catcher;
    struct Case {
        const char* pszText;
        UINT nType;
        int nAnswer;
    } const cases[] = {
        {"一", MB_OK, IDOK},
        {"二", MB_OKCANCEL | MB_DEFBUTTON2, IDOK},
        {"three", MB_ICONINFORMATION, IDOK},
        // Without OK: Cancel, or else the first reply.
        {"四", MB_RETRYCANCEL, IDCANCEL},
        {"五", MB_YESNO | MB_DEFBUTTON2, IDYES},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageBoxA(nullptr, c.pszText, "caption", c.nType), c.nAnswer)
            << GbkText(c.pszText);
    ASSERT_EQ(catcher.Boxes().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(GbkText(catcher.Boxes()[i].text), GbkText(cases[i].pszText));
}

TEST(MessageBoxCatcher, LeavesOtherDialogsOfTheThreadAlone)
{
    MessageBoxCatcher catcher;
    // Alike a box in everything but its edit.
    DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, L"notice");
    dialog.AddItem(0x0082, 0xFFFF, SS_LEFT, L"text");
    dialog.AddItem(0x0080, IDOK, BS_DEFPUSHBUTTON, L"OK");
    dialog.AddItem(0x0081, 1068, ES_AUTOHSCROLL, L"");
    HWND hDialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), dialog.Get(), nullptr,
                                              QuietDialogProc, 0);
    ASSERT_NE(hDialog, nullptr) << GetLastError();
    ShowWindow(hDialog, SW_SHOW);
    SetActiveWindow(hDialog);
    EXPECT_TRUE(catcher.Boxes().empty());

    EXPECT_EQ(MessageBoxA(hDialog, "属于对话框", "", MB_OK), IDOK);
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    EXPECT_EQ(GbkText(catcher.Boxes()[0].text), GbkText("属于对话框"));
    EXPECT_TRUE(IsWindow(hDialog));
    DestroyWindow(hDialog);
}

TEST(MessageBoxCatcher, ASecondOneOnTheThreadHooksNothingAndTheFirstGoesOnAnswering)
{
    MessageBoxCatcher first;
    ASSERT_TRUE(first.IsHooked());
    {
        MessageBoxCatcher second;
        EXPECT_FALSE(second.IsHooked());
        EXPECT_EQ(MessageBoxA(nullptr, "一", "", MB_OK), IDOK);
        EXPECT_TRUE(second.Boxes().empty());
    }
    EXPECT_EQ(MessageBoxA(nullptr, "二", "", MB_OK), IDOK);
    ASSERT_EQ(first.Boxes().size(), 2u);
    EXPECT_EQ(GbkText(first.Boxes()[1].text), GbkText("二"));
}

TEST(MessageBoxCatcher, AThreadCanHaveOneAgainOnceTheLastIsGone)
{
    {
        MessageBoxCatcher gone;
    }
    MessageBoxCatcher again;
    EXPECT_TRUE(again.IsHooked());
    EXPECT_EQ(MessageBoxA(nullptr, "三", "", MB_OK), IDOK);
    EXPECT_EQ(again.Boxes().size(), 1u);
}

}   // namespace
