// The record a call is to fill: its address is the call's first text.
#pragma once

#include "contract/DecimalText.h"
#include "contract/ParamList.h"

template <typename T>
T* RecordAddressIn(const CParamList* pParams)
{
    const char* pszAddress = pParams ? pParams->GetAt(0) : nullptr;
    return pszAddress ? ParseAddress<T>(pszAddress) : nullptr;
}
