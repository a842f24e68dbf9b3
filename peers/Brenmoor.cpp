// The upgrade tool stand-in, Brenmoor.dll. Its entry xStartUpgrade appends
// one field record of what reached it to Brenmoor.log beside the library:
//   pid          the calling process
//   argN         each text argument's bytes (N = 1 to 7 and 9 to 11); a
//                null pointer leaves its field out
//   argN.at      the address of each pointer argument (N = 1 to 7, 9 to
//                12), eight hex digits
//   arg8, arg13  the two numbers, in decimal
// and answers as Brenmoor.ini beside the library says:
//   [xStartUpgrade]
//   Result=1     the entry's 32-bit result (1 without the file or the key)
//   Reason=text  written into the error buffer, cut to its size and
//                terminated; without the key the buffer is left alone
//   Unterminated=1  the reason instead fills the whole buffer, repeated,
//                with no terminator: a careless tool
#include <windows.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "contract/ErrorText.h"
#include "contract/UpgradeTool.h"
#include "peers/BesideLibrary.h"
#include "peers/BrenmoorRecord.h"

namespace {

const char kSection[] = "xStartUpgrade";

void AddText(FieldRecord& record, int nArgument, const char* pszText)
{
    std::string name = "arg" + std::to_string(nArgument);
    if (pszText)
        record.Add(name, pszText);
    record.AddAddress(name + ".at", pszText);
}

bool HasKey(const std::string& ini, const char* pszKey)
{
    char szKeys[4096] = {};
    GetPrivateProfileStringA(kSection, nullptr, "", szKeys, sizeof szKeys, ini.c_str());
    for (const char* p = szKeys; *p; p += std::strlen(p) + 1) {
        if (lstrcmpiA(p, pszKey) == 0)
            return true;
    }
    return false;
}

}   // namespace

extern "C" int WINAPI xStartUpgrade(const char* pszSystemName, const char* pszToolArg2,
                                    const char* pszToolArg3, const char* pszToolArg4,
                                    const char* pszToolArg5, const char* pszExtensions,
                                    const char* pszUpgradePath, int iToolArg8,
                                    const char* pszToolArg9, const char* pszToolArg10,
                                    const char* pszToolArg11, char* pszError, int nErrorSize)
{
    static_assert(std::is_same<decltype(&xStartUpgrade), StartUpgradeProc>::value,
                  "the entry has the shape the module calls");

    FieldRecord record;
    record.AddNumber("pid", GetCurrentProcessId());
    const char* const texts[] = {pszSystemName, pszToolArg2,   pszToolArg3,   pszToolArg4,
                                 pszToolArg5,   pszExtensions, pszUpgradePath};
    for (int i = 0; i < 7; ++i)
        AddText(record, i + 1, texts[i]);
    record.AddNumber("arg8", iToolArg8);
    AddText(record, 9, pszToolArg9);
    AddText(record, 10, pszToolArg10);
    AddText(record, 11, pszToolArg11);
    record.AddAddress("arg12.at", pszError);
    record.AddNumber("arg13", nErrorSize);
    AppendFieldRecord(BesideLibrary("Brenmoor.log"), record);

    std::string ini = BesideLibrary("Brenmoor.ini");
    if (HasKey(ini, "Reason")) {
        char szReason[4096] = {};
        GetPrivateProfileStringA(kSection, "Reason", "", szReason, sizeof szReason, ini.c_str());
        size_t nReason = std::strlen(szReason);
        if (GetPrivateProfileIntA(kSection, "Unterminated", 0, ini.c_str()) && nReason > 0) {
            for (int i = 0; i < nErrorSize; ++i)
                pszError[i] = szReason[static_cast<size_t>(i) % nReason];
        } else {
            CopyErrorText(szReason, pszError, nErrorSize);
        }
    }
    return static_cast<int>(GetPrivateProfileIntA(kSection, "Result", 1, ini.c_str()));
}
