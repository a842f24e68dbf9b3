// Run-time class information: a class's name, size and base, so that
// IsKindOf works across every module that shares the library.
#pragma once

#include <windows.h>

#include "afx/AfxApi.h"

class CObject;

struct AFX_API CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                          // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)();         // null: not dynamically creatable
    CRuntimeClass* (*m_pfnGetBaseClass)();   // null for CObject
    CRuntimeClass* m_pNextClass;             // next class of the same module

    CRuntimeClass* GetBaseClass() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    CObject* CreateObject() const;
};

// A static object of this type enters a class into the list of the module
// being loaded; an extension library takes that list over at its start. It
// is constructed inside the loader, where an exception would end the host.
struct AFX_API AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) noexcept;
};

// Searches the application's classes, then every extension library's.
AFX_API CRuntimeClass* AfxFindRuntimeClass(const char* pszClassName);

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)         \
public:                                     \
    static CRuntimeClass class##class_name; \
    static CRuntimeClass* _GetBaseClass();  \
    CRuntimeClass* GetRuntimeClass() const override;

// clang-format off
#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, pfnNew)    \
    CRuntimeClass* class_name::_GetBaseClass()                               \
    {                                                                        \
        return RUNTIME_CLASS(base_name);                                     \
    }                                                                        \
    CRuntimeClass class_name::class##class_name = {                          \
        #class_name, static_cast<int>(sizeof(class_name)), schema,           \
        pfnNew, &class_name::_GetBaseClass, nullptr};                        \
    static AFX_CLASSINIT s_classInit##class_name(RUNTIME_CLASS(class_name)); \
    CRuntimeClass* class_name::GetRuntimeClass() const                       \
    {                                                                        \
        return RUNTIME_CLASS(class_name);                                    \
    }
// clang-format on

#define IMPLEMENT_DYNAMIC(class_name, base_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, nullptr)
