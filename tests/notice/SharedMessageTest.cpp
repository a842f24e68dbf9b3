// The message as the service finds it in a mapping it created itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "contract/ServiceMessage.h"
#include "host/instruments/InstalledService.h"
#include "notice/UpgradeService.h"
#include "tests/notice/ErrorBuffer.h"
#include "tests/notice/MappedMessage.h"

namespace {

TEST(SharedMessage, AMappingTheServiceCreatedIsOpenedAndWrittenWhole)
{
    InstalledService service(OwningTheMapping());
    ASSERT_TRUE(service.Start());

    // There before any client: the service made it.
    MappedMessage mapped;
    ASSERT_TRUE(mapped.Open());
    // With a non-zero fill, a byte that the notice skipped would still read 0xAB in the checks
    // below.
    mapped.Fill(0xAB);

    const DWORD dwProcessId = 0x8BADF00D;
    ErrorBuffer error;
    ASSERT_EQ(NotifyUpgradeService(dwProcessId, error.Get(), error.Size()), 1) << error.Text();
    EXPECT_TRUE(error.Untouched());

    // Low byte first: bytes 0 to 3 hold 129 (0x81), bytes 4 to 7 hold 0x8BADF00D as 0D F0 AD 8B.
    const uint8_t kHead[8] = {0x81, 0x00, 0x00, 0x00, 0x0D, 0xF0, 0xAD, 0x8B};
    const uint8_t* pBytes = mapped.Bytes();
    EXPECT_EQ(std::memcmp(pBytes, kHead, sizeof kHead), 0);
    // The rest of the message has to be written as zeros, not left as it was.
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
    InstalledService service(OwningTheMapping());
    ASSERT_TRUE(service.Start());

    // The final 0 has to clear the 0xFFFFFFFF before it, so bytes left over from an earlier notice
    // would show.
    const DWORD ids[] = {7, 0xFFFFFFFF, 0};
    for (DWORD dwId : ids)
        ASSERT_EQ(NotifyUpgradeService(dwId, nullptr, 0), 1);

    auto entries = service.LogEntries();
    ASSERT_EQ(entries.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(entries[i].dwProcessId, ids[i]);

    // The log keeps one entry per notice, but the mapping has room for the last message only.
    MappedMessage mapped;
    ASSERT_TRUE(mapped.Open());
    ServiceMessage last = mapped.Read();
    EXPECT_EQ(last.wCode, 129u);
    EXPECT_EQ(last.dwProcessId, 0u);
}

}   // namespace
