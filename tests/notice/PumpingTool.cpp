// A test upgrade tool that does what a real one does while it works: it
// runs a message loop of its own (as a progress window would) inside the
// call. Whatever waits in the caller's queue when the call begins is
// dispatched before it returns. Built as Brenmoor.dll beside a test host of
// its own. Like the stand-in it appends one field record per call to
// Brenmoor.log beside itself:
//   depth        1 for a call, 2 for a call made inside another, ...
//   argN         each text argument's bytes as the call began (N = 1 to 7
//                and 9 to 11)
//   argN.after   the same bytes once the loop has run: the record the tool
//                reads in place, as it reads it at its end
// and answers as Brenmoor.ini beside it says ([xStartUpgrade] Result, 1
// without it; Reason, written into the error buffer).
#include <windows.h>

#include <string>

#include "contract/ErrorText.h"
#include "contract/UpgradeTool.h"
#include "peers/BesideLibrary.h"
#include "peers/BrenmoorRecord.h"

namespace {

const char kSection[] = "xStartUpgrade";
int g_nDepth = 0;

void AddTexts(FieldRecord& record, const char* const* ppTexts, const char* pszSuffix)
{
    const int numbers[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
    for (int i = 0; i < 10; ++i) {
        if (ppTexts[i])
            record.Add("arg" + std::to_string(numbers[i]) + pszSuffix, ppTexts[i]);
    }
}

void PumpWaitingMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}   // namespace

extern "C" int WINAPI xStartUpgrade(const char* pszSystemName, const char* pszToolArg2,
                                    const char* pszToolArg3, const char* pszToolArg4,
                                    const char* pszToolArg5, const char* pszExtensions,
                                    const char* pszUpgradePath, int, const char* pszToolArg9,
                                    const char* pszToolArg10, const char* pszToolArg11,
                                    char* pszError, int nErrorSize)
{
    const char* const texts[] = {pszSystemName, pszToolArg2,   pszToolArg3,    pszToolArg4,
                                 pszToolArg5,   pszExtensions, pszUpgradePath, pszToolArg9,
                                 pszToolArg10,  pszToolArg11};
    FieldRecord record;
    record.AddNumber("depth", ++g_nDepth);
    AddTexts(record, texts, "");
    PumpWaitingMessages();
    AddTexts(record, texts, ".after");
    --g_nDepth;
    AppendFieldRecord(BesideLibrary("Brenmoor.log"), record);

    std::string ini = BesideLibrary("Brenmoor.ini");
    char szReason[1024] = {};
    if (GetPrivateProfileStringA(kSection, "Reason", "", szReason, sizeof szReason, ini.c_str()))
        CopyErrorText(szReason, pszError, nErrorSize);
    return static_cast<int>(GetPrivateProfileIntA(kSection, "Result", 1, ini.c_str()));
}
