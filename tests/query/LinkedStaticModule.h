// The module's static copy, registered and linked the way the real DLL is,
// with the host simulator's four modules behind the host's bus: the test
// executable plays the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "contract/UpdateRecord.h"
#include "host/sim/HostSession.h"

// A scenario shipped beside the test executables.
std::string ScenarioPath(const char* pszName);

class LinkedStaticModule {
public:
    // The session answers from that scenario (no path: the default).
    explicit LinkedStaticModule(const std::string& scenarioPath = std::string());

    HostSession session;
};

// A zeroed record, as the module's static one starts.
std::unique_ptr<UpdateRecord> NewRecord();
// The record as the notice prepares it before a query: the host's fill,
// then the login completion.
void PrepareAsTheNotice(UpdateRecord& record);
// The record's bytes, for before-and-after comparisons.
std::vector<uint8_t> BytesOf(const UpdateRecord& record);
// The first byte that differs between two snapshots outside the given
// fields, or -1.
struct ByteRange {
    size_t nOffset;
    size_t nWidth;
};
int FirstDifferenceOutside(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                           std::initializer_list<ByteRange> fields);
// True when the text ends inside its field.
bool EndsWithin(const char* pField, size_t nWidth);
