// The host's side of the notice: the upgrade module loaded from beside the
// executable, linked to the host's bus, and driven through its window
// commands as the client drives it.
#pragma once

#include <windows.h>

#include <string>

#include "host/sim/HostBus.h"
#include "host/sim/ModuleLibrary.h"

class CHostMainFrame;
class CParamList;
class CWnd;

struct CommandResult {
    int nResult;
    std::string error;   // what the module wrote into the error buffer
};

class NoticeHost {
public:
    NoticeHost() = default;
    ~NoticeHost();
    NoticeHost(const NoticeHost&) = delete;
    NoticeHost& operator=(const NoticeHost&) = delete;

    // Loads Ostvane.dll from the executable's directory and links it to the
    // host's bus, giving it the host's entry points (or others that stand
    // in front of them); false with the reason in Error().
    bool Start(DataTransferProc pfnDo = HostDoDataTransfer,
               DataTransferProc pfnSA = HostSADoDataTransfer);
    // Unloads the module (which tells the upgrade service at its end).
    void Stop();
    bool IsStarted() const { return m_module.IsLoaded(); }

    // The window commands, under the module's own key.
    CommandResult CreateNotice(CWnd* pParent);
    CommandResult MoveNotice(int nLeft, int nTop, int nRight, int nBottom);
    // "_MoveWindow" to the host's place for the notice in the frame's
    // client area, at the frame's DPI, on its monitor; the place in *pPlace.
    CommandResult PlaceNotice(const CHostMainFrame& frame, RECT* pPlace = nullptr);
    CommandResult ShowNotice();
    CommandResult HideNotice();
    CommandResult SetNoticeColor(COLORREF crColor);
    CommandResult Command(const char* pszFunction, CParamList* pParams);

    // The notice's window: the dialog with the notes list that this thread
    // created under the parent; null before "_CreateWindow".
    HWND NoticeWindow() const;

    ModuleLibrary& Module() { return m_module; }
    const std::string& Error() const { return m_module.Error(); }

private:
    ModuleLibrary m_module;
    HWND m_hParent = nullptr;
};

// The module's file beside the executable.
std::string ModuleFilePath();
