// What the notice and the control answer for each state of the real
// service, and what the service received.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "contract/ServiceMessage.h"
#include "host/instruments/InstalledService.h"
#include "notice/UpgradeService.h"
#include "tests/notice/ErrorBuffer.h"
#include "tests/notice/MutexProbe.h"
#include "tests/notice/RepeatedNotice.h"

namespace {

// "OpenService Failure" + GBK full-width comma + "Not Exists !"
const char kNotExistsGbk[] = "OpenService Failure\xa3\xacNot Exists !";

enum class Setup { NotInstalled, Installed, Running, RunningPastAStop, StoppedAfterRunning };

struct Case {
    const char* pszName;
    Setup setup;
    int nResult;
    const char* pszText;
};

const Case kCases[] = {
    {"not installed", Setup::NotInstalled, 0, kNotExistsGbk},
    {"installed, never started", Setup::Installed, 0, "The Service not Running !"},
    {"running", Setup::Running, 1, ErrorBuffer::kUntouched},
    // The manager refuses any control to a service told to stop that did not.
    {"running past a stop request", Setup::RunningPastAStop, 0, "ControlService Failure !"},
    {"stopped after running", Setup::StoppedAfterRunning, 0, "The Service not Running !"},
};

// Brings the service into the state; no service object when not installed.
bool Prepare(Setup setup, std::unique_ptr<InstalledService>& service)
{
    if (setup == Setup::NotInstalled)
        return RemoveUpgradeService();
    ServiceOptions options;
    options.bIgnoreStop = setup == Setup::RunningPastAStop;
    service = std::make_unique<InstalledService>(options);
    if (!service->IsInstalled())
        return false;
    if (setup == Setup::Installed)
        return true;
    if (!service->Start())
        return false;
    if (setup == Setup::RunningPastAStop)
        return service->RequestStop() && service->State() == SERVICE_RUNNING;
    return setup != Setup::StoppedAfterRunning || service->Stop();
}

// Many notices in each state: the same answer each time, no handle left
// open, the mutex free, and the service's log holding exactly what reached it.
TEST(ServiceResults, NotifyAnswersForEachStateOfTheService)
{
    constexpr int kCalls = 50;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<InstalledService> service;
        ASSERT_TRUE(Prepare(c.setup, service));
        ScopedHandle mutex = WatchUpgradeServiceMutex();
        ASSERT_TRUE(mutex);

        RepeatedNotice outcome = RepeatNotice(kCalls);
        EXPECT_EQ(outcome.nResult, c.nResult);
        EXPECT_EQ(outcome.text, c.pszText);
        ASSERT_TRUE(outcome.bCounted);
        EXPECT_EQ(outcome.nHandleGrowth, 0);
        EXPECT_EQ(ProbeMutex(mutex.Get()), static_cast<DWORD>(WAIT_OBJECT_0));

        if (service) {
            auto entries = service->LogEntries();
            EXPECT_EQ(service->LogLines().size(), entries.size()) << "every line well-formed";
            size_t nExpected = c.setup == Setup::Running ? kCalls + 1 : 0;
            ASSERT_EQ(entries.size(), nExpected);
            for (const ServiceLogEntry& entry : entries) {
                EXPECT_EQ(entry.dwControl, 129u);
                EXPECT_TRUE(entry.bHadMessage);
                EXPECT_EQ(entry.nCode, 129u);
                EXPECT_EQ(entry.dwProcessId, GetCurrentProcessId());
                EXPECT_TRUE(entry.bReservedZero);
            }
        }
        // Nobody keeps the mapping: the message went with the last handle.
        ScopedHandle mapping(OpenFileMappingA(FILE_MAP_READ, FALSE, kUpgradeServiceMappingName));
        EXPECT_FALSE(mapping);
    }
}

TEST(ServiceResults, ControlAnswersForEachStateOfTheService)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<InstalledService> service;
        ASSERT_TRUE(Prepare(c.setup, service));

        ErrorBuffer error;
        EXPECT_EQ(ControlUpgradeService(200, error.Get(), error.Size()), c.nResult);
        EXPECT_EQ(error.Text(), c.pszText);

        // The code given is the code sent; without a client's mapping the
        // service finds no message.
        if (c.setup == Setup::Running) {
            auto lines = service->LogLines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], "control=200 mapping=none");
        }
    }
}

TEST(ServiceResults, AFailureTextIsCutToTheBufferAndANullBufferTakesNone)
{
    ASSERT_TRUE(RemoveUpgradeService());
    char szError[8];
    std::memset(szError, 'z', sizeof szError);
    EXPECT_EQ(NotifyUpgradeService(GetCurrentProcessId(), szError, sizeof szError), 0);
    EXPECT_STREQ(szError, "OpenSer");
    EXPECT_EQ(NotifyUpgradeService(GetCurrentProcessId(), nullptr, 0), 0);
}

}   // namespace
