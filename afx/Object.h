// The root of the class library's hierarchy.
#pragma once

#include "afx/RuntimeClass.h"

class AFX_API CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();

    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static CRuntimeClass classCObject;

protected:
    CObject();

private:
    // Derived classes lose their implicit copying too, so two CGdiObject wrappers cannot come to
    // own one handle through a copy.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};
