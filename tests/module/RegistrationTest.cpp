// What loading the real DLL leaves behind: its place in the chain of
// extension libraries, and its registration record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "afx/ExtensionModule.h"
#include "afx/Wnd.h"
#include "host/sim/MainFrame.h"
#include "host/sim/NoticeHost.h"
#include "tests/support/GbkText.h"
#include "tests/support/ImageScan.h"
#include "tests/support/LoadedModule.h"
#include "tests/support/RecordingHost.h"

namespace {

// Loads the module and checks what that brings into the process: one entry in the class library's
// chain of extension libraries, and a registration record found by scanning the module's image.
// LibrariesOf counts the chain entries for a module handle, and FindRegistration gives two of the
// tests the record, from which they reach the link bytes and the window object. The record and
// what it points to lie in the image, so they may be read only while the module stays loaded.
int LibrariesOf(HMODULE hModule)
{
    int n = 0;
    for (CDynLinkLibrary* p = AfxGetFirstExtensionLibrary(); p; p = p->m_pNextDLL)
        n += p->m_hModule == hModule;
    return n;
}

// The registration record in the module's image: the address of the key
// text, the address of the link record, the window object, the template.
struct Registration {
    // Must stay the first field: the scan takes the place where the key's address is stored as the
    // start of the record.
    const char* pszModuleKey;
    const uint8_t* pHostLink;
    const void* pWnd;
    uint32_t nTemplateId;
};

// Works backwards from the key: finds its text (nine bytes with the terminating zero), then the
// places that hold the text's address, and keeps the one whose template is 261 and whose link
// address lies in the image. Null means no match or more than one.
const Registration* FindRegistration(HMODULE hModule)
{
    const Registration* pFound = nullptr;
    for (const uint8_t* pKey : FindInImage(hModule, "_Ostvane", 9)) {
        // Searches for the bytes of the pointer itself, not for the text it points to.
        for (const uint8_t* p : FindInImage(hModule, &pKey, sizeof pKey)) {
            auto* pReg = reinterpret_cast<const Registration*>(p);
            if (pReg->nTemplateId == 261 && IsInImage(hModule, pReg->pHostLink)) {
                if (pFound)
                    return nullptr;   // ambiguous
                pFound = pReg;
            }
        }
    }
    return pFound;
}

TEST(Registration, LoadJoinsTheExtensionChainAndUnloadLeavesIt)
{
    // Declared outside the block so that the handle's value outlives the load; after the unload it
    // is only compared.
    HMODULE hModule;
    {
        LoadedModule module;
        ASSERT_TRUE(module.IsLoaded());
        hModule = module.Handle();
        EXPECT_EQ(LibrariesOf(hModule), 1);
        CDynLinkLibrary* pLib = AfxGetFirstExtensionLibrary();
        while (pLib && pLib->m_hModule != hModule)
            pLib = pLib->m_pNextDLL;
        ASSERT_NE(pLib, nullptr);
        EXPECT_EQ(pLib->m_hResource, hModule);
        EXPECT_FALSE(pLib->m_bSystem);
    }
    EXPECT_EQ(LibrariesOf(hModule), 0);
}

TEST(Registration, RightAfterLoadTheRecordHoldsKeyLinkWindowAndTemplate)
{
    LoadedModule module;
    ASSERT_TRUE(module.IsLoaded());
    const Registration* pReg = FindRegistration(module.Handle());
    ASSERT_NE(pReg, nullptr);
    EXPECT_STREQ(pReg->pszModuleKey, "_Ostvane");
    EXPECT_EQ(pReg->nTemplateId, 261u);
    for (int i = 0; i < 272; ++i)
        ASSERT_EQ(pReg->pHostLink[i], 0) << "link record byte " << i;

    // The record it names is the one the link fills.
    RecordingHost host;
    ASSERT_EQ(module.Link(RecordingHost::DoDataTransfer, RecordingHost::SADoDataTransfer, 5, "t"),
              1);
    int32_t nValue;
    std::memcpy(&nValue, pReg->pHostLink, 4);
    EXPECT_EQ(nValue, 5);
    void* pfnDo;
    std::memcpy(&pfnDo, pReg->pHostLink + 4, 4);
    EXPECT_EQ(pfnDo, reinterpret_cast<void*>(RecordingHost::DoDataTransfer));
    EXPECT_STREQ(reinterpret_cast<const char*>(pReg->pHostLink) + 12, "t");
}

TEST(Registration, TheWindowObjectIsTheOneWhoseWindowCreateWindowMakes)
{
    CHostMainFrame frame;
    ASSERT_TRUE(frame.CreateFrame("Host", 0, 0, 640, 480));
    NoticeHost host;
    ASSERT_TRUE(host.Start()) << host.Error();
    const Registration* pReg = FindRegistration(host.Module().Handle());
    ASSERT_NE(pReg, nullptr);
    ASSERT_NE(pReg->pWnd, nullptr);
    EXPECT_TRUE(IsInImage(host.Module().Handle(), pReg->pWnd)) << "the module's own static object";

    // Host and module share one class library: the host may look at it.
    auto* pWnd = static_cast<CWnd*>(const_cast<void*>(pReg->pWnd));
    EXPECT_EQ(pWnd->GetSafeHwnd(), nullptr) << "no window before \"_CreateWindow\"";
    const CRuntimeClass* pClass = pWnd->GetRuntimeClass();
    EXPECT_STREQ(pClass->m_lpszClassName, "CxDialog");
    ASSERT_NE(pClass->GetBaseClass(), nullptr);
    EXPECT_STREQ(pClass->GetBaseClass()->m_lpszClassName, "CDialog");

    ASSERT_EQ(host.CreateNotice(&frame).nResult, 1);
    HWND hNotice = host.NoticeWindow();
    ASSERT_NE(hNotice, nullptr);
    // This lookup does not make a temporary object for an unknown window, so a match shows that
    // the module's object itself is attached.
    EXPECT_EQ(CWnd::FromHandlePermanent(hNotice), pWnd);
    EXPECT_EQ(pWnd->GetSafeHwnd(), hNotice);

    // The object goes with the library, and its window with it.
    host.Stop();
    // The handle was kept from before the stop, since the window object can no longer be asked.
    EXPECT_FALSE(IsWindow(hNotice));
    frame.DestroyWindow();
}

TEST(Registration, EachLoadStartsUnlinked)
{
    RecordingHost host;
    {
        LoadedModule module;
        ASSERT_EQ(module.Link(RecordingHost::DoDataTransfer, RecordingHost::SADoDataTransfer), 1);
        EXPECT_EQ(module.Call("_X", "_Y", nullptr, nullptr, 0, nullptr, 0), 77);
    }
    LoadedModule again;
    char szError[64] = {};
    EXPECT_EQ(again.Call("_X", "_Y", nullptr, nullptr, 0, szError, sizeof szError), 0);
    EXPECT_EQ(GbkText(szError), GbkText("没有与接口模块建立连接！"));
    EXPECT_EQ(host.calls.size(), 1u);
}

}   // namespace
