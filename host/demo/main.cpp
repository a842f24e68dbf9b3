// The host client: loads the upgrade module beside itself and drives its
// notice as the client does (see HostApp.h, and HostOptions.h for the
// command line).
#include <exception>
#include <string>
#include "host/demo/ConsoleText.h"
#include "host/demo/HostApp.h"

namespace {

CHostApp theApp;

// An exception that reaches here ends the run with its message printed;
// the application object's destructor still undoes what the run set up.
constexpr int kExitException = 4;

}   // namespace

int main()
{
    try {
        return AfxWinMain();
    } catch (const std::exception& e) {
        Say(std::string("HostClient stopped on an unexpected error: ") + e.what());
    } catch (...) {
        Say("HostClient stopped on an unexpected error of no known kind");
    }
    return kExitException;
}
