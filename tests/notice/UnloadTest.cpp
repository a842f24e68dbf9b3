// The real Ostvane.dll, loaded and unloaded by client processes: each
// unload reaches the running service with that client's process id.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "contract/ServiceMessage.h"
#include "host/instruments/InstalledService.h"
#include "notice/UpgradeService.h"
#include "tests/notice/ChildProcess.h"
#include "tests/notice/MappedMessage.h"
#include "tests/notice/RivalHolder.h"
#include "tests/notice/RunningService.h"

namespace {

constexpr DWORD kChildWaitMs = 60000;

// The first cases install a service of their own for each case.
using Unload = RunningServiceTest;

// Runs one UnloadClient to its end; its process id, or 0.
DWORD RunClient(const char* pszMode)
{
    // Returns 0 when the client did not start or did not end in time. A non-zero exit code is
    // recorded as a failure, but the id still comes back.
    ChildProcess child;
    if (!child.Start("UnloadClient.exe", pszMode) || !child.Wait(kChildWaitMs))
        return 0;
    EXPECT_EQ(child.ExitCode(), 0u) << pszMode;
    return child.Id();
}

TEST_F(Unload, EachUnloadTellsTheServiceTheClientsProcessId)
{
    struct Case {
        const char* pszMode;   // "free": FreeLibrary; "exit": the process ends
        bool bOwnMapping;
    } const cases[] = {
        {"free", false},
        {"exit", false},
        {"free", true},
        {"exit", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszMode) + (c.bOwnMapping ? ", service's mapping" : ""));
        ServiceOptions options;
        options.bOwnMapping = c.bOwnMapping;
        InstalledService service(options);
        ASSERT_TRUE(service.Start());

        DWORD dwChild = RunClient(c.pszMode);
        ASSERT_NE(dwChild, 0u);

        auto lines = service.LogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0],
                  "control=129 code=129 pid=" + std::to_string(dwChild) + " reserved=zero");
        if (c.bOwnMapping) {
            MappedMessage mapped;
            ASSERT_TRUE(mapped.Open());
            ServiceMessage message = mapped.Read();
            EXPECT_EQ(message.wCode, 129u);
            EXPECT_EQ(message.dwProcessId, dwChild);
        }
    }
}

// A host that unloads the module and loads it again tells the service at
// each FreeLibrary that the client is going away, though it goes on.
TEST_F(Unload, EveryUnloadTellsTheServiceReloadsIncluded)
{
    InstalledService service;
    ASSERT_TRUE(service.Start());
    DWORD dwChild = RunClient("reload");
    ASSERT_NE(dwChild, 0u);
    std::string line = "control=129 code=129 pid=" + std::to_string(dwChild) + " reserved=zero";
    EXPECT_EQ(service.LogLines(), (std::vector<std::string>{line, line}));
}

TEST_F(Unload, GoesOnNormallyWhenTheServiceCannotBeReached)
{
    for (bool bInstalled : {false, true}) {
        SCOPED_TRACE(bInstalled ? "installed, stopped" : "not installed");
        std::unique_ptr<InstalledService> service;
        if (bInstalled) {
            service = std::make_unique<InstalledService>();
            ASSERT_TRUE(service->IsInstalled());
        } else {
            // Clears away a service that an earlier run may have left installed, which would spoil
            // the "not installed" case.
            ASSERT_TRUE(RemoveUpgradeService());
        }
        for (const char* pszMode : {"free", "exit"})
            EXPECT_NE(RunClient(pszMode), 0u) << pszMode;
        // Only the installed service has a log to check; in the other case the clients' exit
        // codes, checked in RunClient, are the whole test.
        if (service) {
            EXPECT_TRUE(service->LogLines().empty());
        }
    }
}

TEST_F(Unload, SixteenClientsUnloadingAtOnceAreHeardOneByOne)
{
    constexpr int kClients = 16;
    // With the mutex left alone, the fixture holds no handle that would keep it in existence while
    // the clients come and go.
    ASSERT_NO_FATAL_FAILURE(StartService({}, ServiceMutex::kLeftAlone));

    std::string suffix = std::to_string(GetCurrentProcessId());
    std::string readyName = "ostvane-clients-ready-" + suffix;
    std::string goName = "ostvane-clients-go-" + suffix;
    // The semaphore starts at 0 and counts the clients that are ready, up to 16. The event is
    // manual-reset, so one SetEvent lets all the waiting clients go; an auto-reset event would
    // release just one.
    ScopedHandle ready(CreateSemaphoreA(nullptr, 0, kClients, readyName.c_str()));
    ScopedHandle go(CreateEventA(nullptr, TRUE, FALSE, goName.c_str()));
    ASSERT_TRUE(ready);
    ASSERT_TRUE(go);

    std::vector<ChildProcess> clients(kClients);
    std::set<DWORD> childIds;
    for (ChildProcess& client : clients) {
        ASSERT_TRUE(client.Start("UnloadClient.exe", "free " + readyName + " " + goName));
        childIds.insert(client.Id());
    }
    // Every client has the library loaded before any lets it go.
    for (int i = 0; i < kClients; ++i)
        ASSERT_EQ(WaitForSingleObject(ready.Get(), kChildWaitMs), WAIT_OBJECT_0);
    SetEvent(go.Get());
    for (ChildProcess& client : clients) {
        ASSERT_TRUE(client.Wait(kChildWaitMs));
        EXPECT_EQ(client.ExitCode(), 0u);
    }

    auto lines = service->LogLines();
    std::set<DWORD> loggedIds;
    // Lines mixed up by overlapping notices would fail to parse here.
    for (const std::string& line : lines) {
        ServiceLogEntry entry;
        ASSERT_TRUE(ParseServiceLogLine(line, entry)) << "torn or foreign line: " << line;
        EXPECT_EQ(entry.nCode, 129u);
        EXPECT_TRUE(entry.bReservedZero);
        loggedIds.insert(entry.dwProcessId);
    }
    // The two checks belong together: if one client were logged twice and another not at all,
    // there would still be 16 lines, but the set of ids would come up short.
    EXPECT_EQ(lines.size(), static_cast<size_t>(kClients));
    EXPECT_EQ(loggedIds, childIds);
}

TEST_F(Unload, ARivalHoldingTheMutexDelaysTheUnloadByTheBoundOnly)
{
    // Room above the bound for starting the process, loading the library and ending, since
    // LifetimeMs covers the whole process.
    constexpr double kMarginMs = 4000;
    ASSERT_NO_FATAL_FAILURE(StartService());
    RivalHolder rival;
    ASSERT_TRUE(rival.Hold());

    ChildProcess child;
    ASSERT_TRUE(child.Start("UnloadClient.exe", "free"));
    ASSERT_TRUE(child.Wait(kChildWaitMs));
    EXPECT_EQ(child.ExitCode(), 0u);
    // The unload has to wait out the bound, less a tolerance of 50 ms, before it gives up.
    EXPECT_GE(child.LifetimeMs(), kUpgradeServiceMutexWait - 50.0);
    EXPECT_LE(child.LifetimeMs(), kUpgradeServiceMutexWait + kMarginMs);

    // Without the mutex the unload sends nothing, so the running service has heard no notice.
    EXPECT_TRUE(service->LogLines().empty());
    EXPECT_TRUE(rival.ReleaseUntouched());
    // WAIT_OBJECT_0 shows that the mutex is free again once the rival has let go: neither still
    // owned nor abandoned.
    EXPECT_EQ(MutexState(), static_cast<DWORD>(WAIT_OBJECT_0));
}

}   // namespace
