/*
 * Checks a command's parameter list in two steps: the count first, then each needed slot, so that
 * no index at or past GetCount is asked for a text.
 */
#include "frame/ParamCheck.h"

#include "contract/ErrorText.h"
#include "contract/ParamList.h"

bool HasParams(const CParamList* pParams, int nNeeded, const char* pszTooFewText, char* pszError,
               int nErrorSize)
{
    if (!pParams) {
        CopyErrorText(kTextNoParamList, pszError, nErrorSize);
        return false;
    }
    bool bEnough = pParams->GetCount() >= nNeeded;
    for (int i = 0; bEnough && i < nNeeded; ++i)
        bEnough = pParams->GetTerminatedAt(i) != nullptr;
    if (!bEnough) {
        CopyErrorText(pszTooFewText, pszError, nErrorSize);
        return false;
    }
    return true;
}
