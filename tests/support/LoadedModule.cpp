/*
 * Loads the module from the executable's folder; a failed load fails the test.
 */
#include "tests/support/LoadedModule.h"

#include <gtest/gtest.h>

#include "host/sim/ExecutableDirectory.h"

std::string ModulePath()
{
    return ExecutableDirectory() + "\\Ostvane.dll";
}

LoadedModule::LoadedModule()
{
    EXPECT_TRUE(Load(ModulePath())) << Error();
}
