// Extension libraries: a DLL that shares the host's class library enters
// itself into one chain, which is searched for run-time classes and for
// resources after the executable.
#pragma once

#include <windows.h>

#include "afx/Object.h"

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
    CRuntimeClass* pFirstSharedClass;   // the module's classes, set aside at start
};

// Takes over the classes that the module's static initialisation entered.
// FALSE for a null module handle.
AFX_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);

// Leaves the chain: every CDynLinkLibrary of the module is unlinked and
// deleted (of every module when bAll is TRUE).
AFX_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

class AFX_API CDynLinkLibrary : public CObject {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    ~CDynLinkLibrary() override;

    HMODULE m_hModule;
    HMODULE m_hResource;
    CRuntimeClass* m_pFirstSharedClass;
    BOOL m_bSystem;
    CDynLinkLibrary* m_pNextDLL;
};

// The chain's first library (the most recently entered), or null.
AFX_API CDynLinkLibrary* AfxGetFirstExtensionLibrary();

// Where resources are looked for first (the executable unless changed).
AFX_API HINSTANCE AfxGetResourceHandle();
AFX_API void AfxSetResourceHandle(HINSTANCE hResource);

// The module that holds the named resource: the resource handle first,
// then each library of the chain; null when none has it.
AFX_API HINSTANCE AfxFindResourceHandle(LPCSTR pszName, LPCSTR pszType);
