// The real Ostvane.dll, loaded from beside the test executable the way the
// host loads it.
#pragma once

#include <string>

#include "host/sim/ModuleLibrary.h"

std::string ModulePath();

// Loads the module for one test and unloads it afterwards.
class LoadedModule : public ModuleLibrary {
public:
    LoadedModule();
};
