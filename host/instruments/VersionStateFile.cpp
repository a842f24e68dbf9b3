/*
 * Clears, reads back and checks the place of one key in an ini file through the Windows profile
 * calls.
 */
#include "host/instruments/VersionStateFile.h"

#include <windows.h>

namespace {
constexpr const char* kVersionStateFolder = ".\\Config\\Common";
}   // namespace

void ForgetVersionState()
{
    // The null value makes the call delete the key instead of writing one.
    if (GetFileAttributesA(kVersionStateFile) != INVALID_FILE_ATTRIBUTES)
        WritePrivateProfileStringA(kVersionStateSection, kVersionStateKey, nullptr,
                                   kVersionStateFile);
}

bool ReadVersionState(std::string& value)
{
    // A default that no written value can be tells a missing key apart.
    const char kMissing[] = "\x7f";
    // A value longer than 255 bytes arrives cut.
    char szValue[256] = {};
    GetPrivateProfileStringA(kVersionStateSection, kVersionStateKey, kMissing, szValue,
                             sizeof szValue, kVersionStateFile);
    if (lstrcmpA(szValue, kMissing) == 0)
        return false;
    value = szValue;
    return true;
}

bool HasVersionStateFolder()
{
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it has to be ruled out
    // before that bit means anything.
    DWORD dwAttributes = GetFileAttributesA(kVersionStateFolder);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}
