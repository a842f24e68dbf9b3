/*
 * Keeps one record for the process, all null or zero until RegisterModule overwrites every field;
 * the pointers are stored as given, so what they point to must outlive their use.
 */
#include "frame/ModuleRegistration.h"

namespace {
ModuleRegistration g_registration = {};
}

void RegisterModule(const char* pszModuleKey, HostLink* pHostLink, CxDialog* pWnd, UINT nTemplateId)
{
    g_registration.pszModuleKey = pszModuleKey;
    g_registration.pHostLink = pHostLink;
    g_registration.pWnd = pWnd;
    g_registration.nTemplateId = nTemplateId;
}

const ModuleRegistration& GetModuleRegistration()
{
    return g_registration;
}
