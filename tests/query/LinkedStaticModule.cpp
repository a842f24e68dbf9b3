/*
 * Sets up the linked module that the query tests run against, and supplies their helpers for
 * records and byte comparisons. The constructor registers the module first and then sends the link
 * command with the addresses of the host's two entry points, after which the module's calls can
 * reach the simulator.
 */
#include "tests/query/LinkedStaticModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "contract/NoticeIds.h"
#include "frame/HostServices.h"
#include "frame/ModuleFrame.h"
#include "host/sim/ExecutableDirectory.h"
#include "host/sim/HostBus.h"
#include "host/sim/ModuleLibrary.h"
#include "query/LoginCompletion.h"

std::string ScenarioPath(const char* pszName)
{
    return ExecutableDirectory() + "\\scenarios\\" + pszName;
}

LinkedStaticModule::LinkedStaticModule(const std::string& scenarioPath) : session(scenarioPath)
{
    EXPECT_TRUE(session.File().Exists()) << session.File().Path();
    RegisterModule(kModuleKey, &ModuleHostLink(), nullptr, IDD_UPGRADE_NOTICE);
    CParamList params(kParamGrowBy);
    params.AddLong(0);
    params.AddLong(AddressValue(HostDoDataTransfer));
    params.AddLong(AddressValue(HostSADoDataTransfer));
    params.AddString("tests");
    char szKey[32] = {};
    // The module answers the link command with its key, written into `szKey`.
    EXPECT_EQ(DoDataTransfer(kModuleKey, "_CreateDllLink", &params, szKey, sizeof szKey, nullptr,
                             0),
              1);
    EXPECT_STREQ(szKey, kModuleKey);
}

std::unique_ptr<UpdateRecord> NewRecord()
{
    return std::unique_ptr<UpdateRecord>(new UpdateRecord());
}

void PrepareAsTheNotice(UpdateRecord& record)
{
    GetUpdateData(&record);
    CompleteWithHostLogin(record);
}

std::vector<uint8_t> BytesOf(const UpdateRecord& record)
{
    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

// A range {5012, 80} excuses bytes 5012 to 5091. If the common part agrees but the sizes differ,
// the shorter size is returned: 3 for snapshots of 3 and 5 bytes.
int FirstDifferenceOutside(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                           std::initializer_list<ByteRange> fields)
{
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        bool bInField = false;
        for (const ByteRange& f : fields)
            bInField = bInField || (i >= f.nOffset && i < f.nOffset + f.nWidth);
        if (!bInField && before[i] != after[i])
            return static_cast<int>(i);
    }
    return before.size() == after.size() ? -1
                                         : static_cast<int>(std::min(before.size(), after.size()));
}

bool EndsWithin(const char* pField, size_t nWidth)
{
    // The search stops at the field's width, so an unterminated text is not read beyond it.
    return std::memchr(pField, '\0', nWidth) != nullptr;
}
