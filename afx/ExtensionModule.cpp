/*
 * Keeps the chain of extension libraries and looks up resources through it. A module first calls
 * AfxInitExtensionModule, which takes its classes off the pending list, then makes a
 * CDynLinkLibrary, which enters the chain; AfxTermExtensionModule undoes this. The chain, the
 * pending list and the resource handle live in the process state and are touched under
 * AfxStateLock.
 */
#include "afx/ExtensionModule.h"

#include "afx/ProcessState.h"

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    if (!hModule)
        return FALSE;
    if (state.bInitialized)
        return TRUE;

    state.hModule = hModule;
    state.hResource = hModule;
    state.pFirstSharedClass = nullptr;

    // Move the module's own classes from the pending list to the module.
    AfxStateLock process;
    // ppLink is the address of the link to the current class, so the head needs no special case.
    // After a removal it stays put, since that link already names the next class.
    CRuntimeClass** ppLink = &process->pPendingClasses;
    while (CRuntimeClass* pClass = *ppLink) {
        if (AfxModuleOfAddress(pClass) == hModule) {
            *ppLink = pClass->m_pNextClass;
            // Pushing at the front reverses the order: pending A, B becomes B, A.
            pClass->m_pNextClass = state.pFirstSharedClass;
            state.pFirstSharedClass = pClass;
        } else {
            ppLink = &pClass->m_pNextClass;
        }
    }
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll)
{
    for (;;) {
        CDynLinkLibrary* pVictim = nullptr;
        {
            // Each pass picks one library and gives up the lock before deleting it, as the
            // destructor takes the lock itself. The search then restarts at the head because the
            // chain has changed.
            AfxStateLock process;
            for (CDynLinkLibrary* p = process->pFirstLibrary; p; p = p->m_pNextDLL) {
                if (bAll || p->m_hModule == state.hModule) {
                    pVictim = p;
                    break;
                }
            }
        }
        if (!pVictim)
            break;
        delete pVictim;   // unlinks itself
    }

    // Classes of a module that never finished its start must not outlive
    // its image in the pending list.
    if (state.hModule) {
        AfxStateLock process;
        CRuntimeClass** ppLink = &process->pPendingClasses;
        while (CRuntimeClass* pClass = *ppLink) {
            if (AfxModuleOfAddress(pClass) == state.hModule)
                *ppLink = pClass->m_pNextClass;
            else
                ppLink = &pClass->m_pNextClass;
        }
    }
    state.bInitialized = FALSE;
}

// Must be made with new, because AfxTermExtensionModule deletes it. The state is copied here, so
// it has to be initialised before.
CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule),
      m_hResource(state.hResource),
      m_pFirstSharedClass(state.pFirstSharedClass),
      m_bSystem(bSystem),
      m_pNextDLL(nullptr)
{
    AfxStateLock process;
    m_pNextDLL = process->pFirstLibrary;
    process->pFirstLibrary = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    AfxStateLock process;
    for (CDynLinkLibrary** pp = &process->pFirstLibrary; *pp; pp = &(*pp)->m_pNextDLL) {
        if (*pp == this) {
            *pp = m_pNextDLL;
            break;
        }
    }
}

CDynLinkLibrary* AfxGetFirstExtensionLibrary()
{
    AfxStateLock process;
    return process->pFirstLibrary;
}

HINSTANCE AfxGetResourceHandle()
{
    AfxStateLock process;
    return process->hResource ? process->hResource : GetModuleHandleA(nullptr);
}

void AfxSetResourceHandle(HINSTANCE hResource)
{
    AfxStateLock process;
    process->hResource = hResource;
}

HINSTANCE AfxFindResourceHandle(LPCSTR pszName, LPCSTR pszType)
{
    // Read before the lock below, which then keeps the chain unchanged for the whole walk. The
    // newest library is asked first, so it wins when two hold the same name.
    HINSTANCE hFirst = AfxGetResourceHandle();
    if (FindResourceA(hFirst, pszName, pszType))
        return hFirst;
    AfxStateLock process;
    for (CDynLinkLibrary* p = process->pFirstLibrary; p; p = p->m_pNextDLL) {
        if (p->m_hResource && FindResourceA(p->m_hResource, pszName, pszType))
            return p->m_hResource;
    }
    return nullptr;
}
