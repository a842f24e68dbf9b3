// The chain of extension libraries, driven as a module's entry drives it.
#include <gtest/gtest.h>

#include "afx/ExtensionModule.h"

namespace {

// Compares addresses without ever reading through pWanted, so it may also be asked about a library
// that has already been deleted.
bool InChain(const CDynLinkLibrary* pWanted)
{
    for (CDynLinkLibrary* p = AfxGetFirstExtensionLibrary(); p; p = p->m_pNextDLL)
        if (p == pWanted)
            return true;
    return false;
}

TEST(ExtensionModule, InitNeedsAModuleAndIsIdempotent)
{
    AFX_EXTENSION_MODULE state = {};
    // Without a module the call fails and leaves the state uninitialised.
    EXPECT_FALSE(AfxInitExtensionModule(state, nullptr));
    EXPECT_FALSE(state.bInitialized);
    HMODULE hSelf = GetModuleHandleA("kernel32.dll");   // a module without classes
    EXPECT_TRUE(AfxInitExtensionModule(state, hSelf));
    EXPECT_TRUE(state.bInitialized);
    EXPECT_EQ(state.hModule, hSelf);
    EXPECT_EQ(state.hResource, hSelf);
    // A second call on an initialised state succeeds as well.
    EXPECT_TRUE(AfxInitExtensionModule(state, hSelf));
    AfxTermExtensionModule(state);
    EXPECT_FALSE(state.bInitialized);
}

TEST(ExtensionModule, LibrariesJoinAndLeaveTheChain)
{
    AFX_EXTENSION_MODULE first = {};
    AFX_EXTENSION_MODULE second = {};
    // These handles name no loaded module. The states are filled by hand, with the flag set, in
    // place of AfxInitExtensionModule; the two values differ so that the libraries can be told
    // apart.
    first.hModule = first.hResource = reinterpret_cast<HMODULE>(0x10000);
    second.hModule = second.hResource = reinterpret_cast<HMODULE>(0x20000);
    first.bInitialized = second.bInitialized = TRUE;

    auto* pFirst = new CDynLinkLibrary(first);
    auto* pSecond = new CDynLinkLibrary(second, TRUE);
    EXPECT_EQ(AfxGetFirstExtensionLibrary(), pSecond);   // newest first
    EXPECT_TRUE(InChain(pFirst));
    EXPECT_TRUE(pSecond->m_bSystem);

    // The first library stands behind the second in the chain, so this removes an entry that is
    // not the head.
    AfxTermExtensionModule(first);   // deletes only the first module's library
    EXPECT_FALSE(InChain(pFirst));
    EXPECT_TRUE(InChain(pSecond));
    AfxTermExtensionModule(second);
    EXPECT_FALSE(InChain(pSecond));
}

TEST(ExtensionModule, ResourcesAreSearchedInTheExecutableFirst)
{
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleA(nullptr));
    // No module of the process holds this resource.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(54321), MAKEINTRESOURCEA(5)), nullptr);
}

}   // namespace
