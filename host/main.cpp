// The host client simulator: loads the upgrade module beside itself, links
// it, and shows what crossed the bus.
#include <cstdio>
#include <string>

#include "frame/ParamList.h"
#include "host/ConsoleText.h"
#include "host/ExecutableDirectory.h"
#include "host/HostBus.h"
#include "host/HostSession.h"
#include "host/ModuleLibrary.h"

namespace {

void Say(const std::string& gbkText)
{
    std::printf("%s\n", GbkToUtf8(gbkText).c_str());
}

}  // namespace

int main()
{
    // The host's own modules, answering from the default scenario.
    HostSession session;
    FrameWindowModule& frameWindow = session.FrameWindow();
    HostBus& bus = HostBus::Instance();

    ModuleLibrary module;
    std::string path = ExecutableDirectory() + "\\Ostvane.dll";
    if (!module.Load(path)) {
        Say("load " + path + ": " + module.Error());
        return 1;
    }
    Say("loaded " + path);

    if (!module.Link(HostDoDataTransfer, HostSADoDataTransfer, 0, "HostClient")) {
        Say("link failed: " + module.Error());
        return 1;
    }
    bus.RegisterLibrary(module.Key().c_str(), module.DoDataTransfer(), module.SADoDataTransfer());
    Say("linked: the module answered with key \"" + module.Key() + "\"");

    // A call that the module forwards to the host's frame window module.
    CParamList params(kParamGrowBy);
    params.AddString("_NormalOrder");
    char szError[256] = {};
    int nResult = module.Call("_FrameWindow", "_SelectMenuItem", &params, nullptr, 0, szError,
                              sizeof szError);
    Say("forwarded _FrameWindow/_SelectMenuItem(\"_NormalOrder\") -> " + std::to_string(nResult) +
        (frameWindow.SelectedItems().empty() ? std::string()
                                             : ", the frame selected \"" +
                                                   frameWindow.SelectedItems().back() + "\""));

    // A key that no module of the host answers.
    szError[0] = '\0';
    nResult = module.Call("_NoSuchModule", "_Anything", nullptr, nullptr, 0, szError,
                          sizeof szError);
    Say("forwarded _NoSuchModule/_Anything -> " + std::to_string(nResult) + ", \"" + szError +
        "\"");

    bus.UnregisterLibrary(module.Key().c_str());
    module.Unload();
    Say("unloaded the module");
    return 0;
}
