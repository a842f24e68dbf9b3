#include "afx/RuntimeClass.h"

#include <cstring>

#include "afx/ExtensionModule.h"
#include "afx/ProcessState.h"

CRuntimeClass* CRuntimeClass::GetBaseClass() const
{
    return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    if (!pBaseClass)
        return FALSE;
    for (const CRuntimeClass* p = this; p; p = p->GetBaseClass()) {
        // Classes are compared by address, not by name. A class also counts as derived from
        // itself.
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) noexcept
{
    AfxStateLock state;
    pNewClass->m_pNextClass = state->pPendingClasses;
    state->pPendingClasses = pNewClass;
}

static CRuntimeClass* FindInList(CRuntimeClass* pFirst, const char* pszClassName)
{
    for (CRuntimeClass* p = pFirst; p; p = p->m_pNextClass) {
        if (std::strcmp(p->m_lpszClassName, pszClassName) == 0)
            return p;
    }
    return nullptr;
}

CRuntimeClass* AfxFindRuntimeClass(const char* pszClassName)
{
    if (!pszClassName)
        return nullptr;
    // Held over both searches. The lock is not recursive, so nothing called below may take it
    // again.
    AfxStateLock state;
    if (CRuntimeClass* p = FindInList(state->pPendingClasses, pszClassName))
        return p;
    for (CDynLinkLibrary* pLib = state->pFirstLibrary; pLib; pLib = pLib->m_pNextDLL) {
        if (CRuntimeClass* p = FindInList(pLib->m_pFirstSharedClass, pszClassName))
            return p;
    }
    return nullptr;
}
