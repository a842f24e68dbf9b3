/*
 * Checks a parameter list before a command reads it, null first and then the count: with four
 * needed, three texts fail and five pass.
 */
#include "frame/ParamCheck.h"

#include "contract/ErrorText.h"
#include "contract/ParamList.h"

bool HasParams(const CParamList* pParams, int nNeeded, const char* pszTooFewText,
               char* pszError, int nErrorSize)
{
    if (!pParams) {
        CopyErrorText(kTextNoParamList, pszError, nErrorSize);
        return false;
    }
    if (pParams->GetCount() < nNeeded) {
        CopyErrorText(pszTooFewText, pszError, nErrorSize);
        return false;
    }
    return true;
}
