// The test executable as a host in a folder of its own: a copy of it, with
// the class library beside it, runs the current test again, loading the
// module from a file given by full path, and reports what it saw in a field
// record. The test itself tells the two apart with ModuleToLoad().
#pragma once

#include <string>

#include "peers/BrenmoorRecord.h"
#include "tests/support/TempFolder.h"

class HostCopy {
public:
    // In the copy: the module it is to load; empty in the original.
    static std::string ModuleToLoad();
    // In the copy: hands the outcome to the original.
    static bool Report(const FieldRecord& outcome);

    // In the original: places the copy in the folder and runs the current
    // test there, in that folder as its current directory. False, with a
    // test failure, when the copy could not run, failed, or reported
    // nothing.
    static bool Run(const TempFolder& folder, const std::string& modulePath, FieldRecord* pOutcome);
};
