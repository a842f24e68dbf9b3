// The message as the service finds it in a mapping it created itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "notice/ServiceMessage.h"
#include "notice/UpgradeService.h"
#include "tests/notice/ErrorBuffer.h"
#include "tests/notice/InstalledService.h"

namespace {

TEST(SharedMessage, AMappingTheServiceCreatedIsOpenedAndWrittenWhole)
{
    ServiceOptions options;
    options.bOwnMapping = true;
    InstalledService service(options);
    ASSERT_TRUE(service.Start());

    // There before any client: the service made it.
    ScopedHandle mapping(OpenFileMappingA(FILE_MAP_WRITE, FALSE, kUpgradeServiceMappingName));
    ASSERT_TRUE(mapping);
    ScopedView view(MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof(ServiceMessage)));
    ASSERT_TRUE(view);
    auto* pBytes = static_cast<uint8_t*>(view.Get());
    std::memset(pBytes, 0xAB, sizeof(ServiceMessage));

    const DWORD dwProcessId = 0x8BADF00D;
    ErrorBuffer error;
    ASSERT_EQ(NotifyUpgradeService(dwProcessId, error.Get(), error.Size()), 1) << error.Text();
    EXPECT_TRUE(error.Untouched());

    const uint8_t kHead[8] = {0x81, 0x00, 0x00, 0x00, 0x0D, 0xF0, 0xAD, 0x8B};
    EXPECT_EQ(std::memcmp(pBytes, kHead, sizeof kHead), 0);
    for (size_t i = sizeof kHead; i < sizeof(ServiceMessage); ++i)
        ASSERT_EQ(pBytes[i], 0) << "byte " << i;

    auto entries = service.LogEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].bHadMessage);
    EXPECT_EQ(entries[0].nCode, 129u);
    EXPECT_EQ(entries[0].dwProcessId, dwProcessId);
    EXPECT_TRUE(entries[0].bReservedZero);
}

TEST(SharedMessage, EachNoticeOverwritesTheLastInTheServicesMapping)
{
    ServiceOptions options;
    options.bOwnMapping = true;
    InstalledService service(options);
    ASSERT_TRUE(service.Start());

    const DWORD ids[] = {7, 0xFFFFFFFF, 0};
    for (DWORD dwId : ids)
        ASSERT_EQ(NotifyUpgradeService(dwId, nullptr, 0), 1);

    auto entries = service.LogEntries();
    ASSERT_EQ(entries.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(entries[i].dwProcessId, ids[i]);

    ScopedHandle mapping(OpenFileMappingA(FILE_MAP_READ, FALSE, kUpgradeServiceMappingName));
    ASSERT_TRUE(mapping);
    ScopedView view(MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, sizeof(ServiceMessage)));
    ASSERT_TRUE(view);
    ServiceMessage last;
    std::memcpy(&last, view.Get(), sizeof last);
    EXPECT_EQ(last.wCode, 129u);
    EXPECT_EQ(last.dwProcessId, 0u);
}

}  // namespace
