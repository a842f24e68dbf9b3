/*
 * Sends the same notice repeatedly and reports the last call's result and text together with the
 * change in this process's handle count.
 */
#include "tests/notice/RepeatedNotice.h"

#include "notice/UpgradeService.h"
#include "tests/notice/ErrorBuffer.h"
#include "tests/support/HandleCount.h"

RepeatedNotice RepeatNotice(int nCalls, DWORD dwProcessId)
{
    RepeatedNotice outcome;
    ErrorBuffer warmUp;
    NotifyUpgradeService(dwProcessId, warmUp.Get(), warmUp.Size());

    int nBefore = CountOwnHandles();
    for (int i = 0; i < nCalls; ++i) {
        ErrorBuffer error;
        outcome.nResult = NotifyUpgradeService(dwProcessId, error.Get(), error.Size());
        outcome.text = error.Text();
    }
    int nAfter = CountOwnHandles();
    // A negative count stands for a failed read, so nHandleGrowth means something only when
    // bCounted is true.
    outcome.bCounted = nBefore >= 0 && nAfter >= 0;
    outcome.nHandleGrowth = nAfter - nBefore;
    return outcome;
}
