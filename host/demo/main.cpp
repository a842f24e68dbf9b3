// The host client: loads the upgrade module beside itself and drives its
// notice as the client does (see HostApp.h, and HostOptions.h for the
// command line).
#include "host/demo/HostApp.h"

namespace {
CHostApp theApp;
}  // namespace

int main()
{
    return AfxWinMain();
}
