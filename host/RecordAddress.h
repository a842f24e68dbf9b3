// The record a call is to fill: its address is the call's first text.
#pragma once

#include "frame/DecimalText.h"
#include "frame/ParamList.h"

template <typename T>
T* RecordAddressIn(const CParamList* pParams)
{
    const char* pszAddress = pParams ? pParams->GetAt(0) : nullptr;
    return pszAddress ? ParseAddress<T>(pszAddress) : nullptr;
}
