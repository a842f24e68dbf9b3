#include "afx/CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {
bool TakesMessage(const AFX_MSGMAP_ENTRY& entry, UINT nMessage, UINT nCode, UINT nID)
{
    if (nMessage < entry.nMessage || nMessage > entry.nLastMessage)
        return false;
    if (nMessage == WM_COMMAND || nMessage == WM_NOTIFY)
        return entry.nCode == nCode && nID >= entry.nID && nID <= entry.nLastID;
    return true;
}

const AFX_MSGMAP_ENTRY kNoEntries[] = {{0, 0, 0, 0, 0, nullptr}};
}   // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode,
                                            UINT nID)
{
    // The first match ends the search, so a derived class's entry hides a base entry for the same
    // message.
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->pfnThunk; ++p) {
            if (TakesMessage(*p, nMessage, nCode, nID))
                return p;
        }
    }
    return nullptr;
}

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP messageMap = {nullptr, &kNoEntries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, void*)
{
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), WM_COMMAND,
                                                         static_cast<UINT>(nCode), nID);
    if (!pEntry)
        return FALSE;
    LRESULT lResult = 0;
    return pEntry->pfnThunk(this, WM_COMMAND, MAKEWPARAM(nID, nCode), 0, &lResult);
}
