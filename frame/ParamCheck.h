#pragma once

class CParamList;

// The check the module's commands start with: a parameter list that holds
// at least nNeeded texts, each null-terminated within its slot (a slot
// without a terminator holds no text). Otherwise false, with "参数表不能为空！" for a
// missing list or the given text for a short one in the error buffer.
bool HasParams(const CParamList* pParams, int nNeeded, const char* pszTooFewText, char* pszError,
               int nErrorSize);
