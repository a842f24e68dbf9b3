#include <gtest/gtest.h>

#include "afx/ExtensionModule.h"
#include "afx/Object.h"

namespace {

class CBaseThing : public CObject {
    DECLARE_DYNAMIC(CBaseThing)
};
IMPLEMENT_DYNAMIC(CBaseThing, CObject)

class CDerivedThing : public CBaseThing {
    DECLARE_DYNAMIC(CDerivedThing)
};
IMPLEMENT_DYNAMIC(CDerivedThing, CBaseThing)

class CUntracked : public CBaseThing {};   // no run-time class of its own

TEST(RuntimeClass, IsKindOfFollowsTheBaseChain)
{
    CBaseThing base;
    CDerivedThing derived;
    CUntracked untracked;
    struct Case {
        const CObject* pObject;
        const CRuntimeClass* pClass;
        BOOL bKind;
    } const cases[] = {
        {&base, RUNTIME_CLASS(CObject), TRUE},
        {&base, RUNTIME_CLASS(CBaseThing), TRUE},
        {&base, RUNTIME_CLASS(CDerivedThing), FALSE},
        {&derived, RUNTIME_CLASS(CBaseThing), TRUE},
        {&derived, RUNTIME_CLASS(CDerivedThing), TRUE},
        {&derived, RUNTIME_CLASS(CDynLinkLibrary), FALSE},
        {&untracked, RUNTIME_CLASS(CBaseThing), TRUE},
        {&untracked, RUNTIME_CLASS(CDerivedThing), FALSE},
        {&base, nullptr, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pObject->IsKindOf(c.pClass), c.bKind)
            << c.pObject->GetRuntimeClass()->m_lpszClassName << " / "
            << (c.pClass ? c.pClass->m_lpszClassName : "null");
    EXPECT_STREQ(untracked.GetRuntimeClass()->m_lpszClassName, "CBaseThing");
}

TEST(RuntimeClass, RecordsNameSizeSchemaAndBase)
{
    const CRuntimeClass* p = RUNTIME_CLASS(CDerivedThing);
    EXPECT_STREQ(p->m_lpszClassName, "CDerivedThing");
    EXPECT_EQ(p->m_nObjectSize, static_cast<int>(sizeof(CDerivedThing)));
    EXPECT_EQ(p->m_wSchema, 0xFFFFu);
    // The DYNAMIC macros supply no factory, so CreateObject has nothing to call and returns null.
    EXPECT_EQ(p->m_pfnCreateObject, nullptr);
    EXPECT_EQ(p->CreateObject(), nullptr);
    EXPECT_EQ(p->GetBaseClass(), RUNTIME_CLASS(CBaseThing));
    // CObject is the root, and its null base ends every walk up the chain.
    EXPECT_EQ(RUNTIME_CLASS(CObject)->GetBaseClass(), nullptr);
}

TEST(RuntimeClass, TheExecutablesClassesCanBeFoundByName)
{
    EXPECT_EQ(AfxFindRuntimeClass("CDerivedThing"), RUNTIME_CLASS(CDerivedThing));
    EXPECT_EQ(AfxFindRuntimeClass("CObject"), RUNTIME_CLASS(CObject));
    // An unknown name and a null name both give null.
    EXPECT_EQ(AfxFindRuntimeClass("CNoSuchClass"), nullptr);
    EXPECT_EQ(AfxFindRuntimeClass(nullptr), nullptr);
}

}   // namespace
