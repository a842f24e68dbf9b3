/*
 * Counts fonts by having GDI call CountFamily once per enumerated entry, with the counter passed
 * through lParam.
 */
#include "host/instruments/VisibleFonts.h"

#include <windows.h>

namespace {

int CALLBACK CountFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    // Zero would end the enumeration after the first entry.
    return 1;
}

}   // namespace

int VisibleFontFamilies()
{
    HDC hDC = GetDC(nullptr);
    if (!hDC)
        return 0;
    LOGFONTA all = {};
    all.lfCharSet = DEFAULT_CHARSET;
    int nFamilies = 0;
    EnumFontFamiliesExA(hDC, &all, CountFamily, reinterpret_cast<LPARAM>(&nFamilies), 0);
    ReleaseDC(nullptr, hDC);
    return nFamilies;
}
