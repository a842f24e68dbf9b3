#include "host/sim/NoticeHost.h"

#include "afx/Wnd.h"
#include "contract/DecimalText.h"
#include "contract/NoticeWindow.h"
#include "contract/ParamList.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/HostBus.h"
#include "host/sim/MainFrame.h"
#include "host/sim/NoticePlacement.h"

std::string ModuleFilePath()
{
    return ExecutableDirectory() + "\\Ostvane.dll";
}

NoticeHost::~NoticeHost()
{
    Stop();
}

bool NoticeHost::Start(DataTransferProc pfnDo, DataTransferProc pfnSA)
{
    if (!m_module.Load(ModuleFilePath()))
        return false;
    if (!m_module.Link(pfnDo, pfnSA, 0, "HostClient")) {
        // The link's error text outlasts the unloading, so Error() can still report it.
        m_module.Unload();
        return false;
    }
    HostBus::Instance().RegisterLibrary(m_module.Key().c_str(), m_module.DoDataTransfer(),
                                        m_module.SADoDataTransfer());
    return true;
}

void NoticeHost::Stop()
{
    if (!m_module.IsLoaded())
        return;
    // Has to precede Unload, which clears the key and would leave the bus with addresses in a
    // freed DLL.
    HostBus::Instance().UnregisterLibrary(m_module.Key().c_str());
    m_module.Unload();
}

CommandResult NoticeHost::Command(const char* pszFunction, CParamList* pParams)
{
    char szError[1024] = {};
    int nResult = m_module.Call(m_module.Key().c_str(), pszFunction, pParams, nullptr, 0, szError,
                                sizeof szError);
    return CommandResult{nResult, szError};
}

CommandResult NoticeHost::CreateNotice(CWnd* pParent)
{
    m_hParent = pParent ? pParent->GetSafeHwnd() : nullptr;
    CParamList params(kParamGrowBy);
    // The module receives the address of the CWnd object, not its window handle; the handle is
    // kept for NoticeWindow.
    params.AddLong(AddressValue(pParent));
    return Command("_CreateWindow", &params);
}

CommandResult NoticeHost::MoveNotice(int nLeft, int nTop, int nRight, int nBottom)
{
    CParamList params(kParamGrowBy);
    params.AddLong(nLeft);
    params.AddLong(nTop);
    params.AddLong(nRight);
    params.AddLong(nBottom);
    return Command("_MoveWindow", &params);
}

CommandResult NoticeHost::PlaceNotice(const CHostMainFrame& frame, RECT* pPlace)
{
    RECT place = NoticeRectIn(frame.GetSafeHwnd(), frame.Dpi());
    if (pPlace)
        *pPlace = place;
    return MoveNotice(place.left, place.top, place.right, place.bottom);
}

CommandResult NoticeHost::ShowNotice()
{
    return Command("_ShowWindow", nullptr);
}

CommandResult NoticeHost::HideNotice()
{
    return Command("_HideWindow", nullptr);
}

CommandResult NoticeHost::SetNoticeColor(COLORREF crColor)
{
    CParamList params(kParamGrowBy);
    params.AddLong(static_cast<long>(crColor));
    return Command("_SetWindowColor", &params);
}

HWND NoticeHost::NoticeWindow() const
{
    return FindNoticeWindow(m_hParent);
}
