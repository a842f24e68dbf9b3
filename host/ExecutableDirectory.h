#pragma once

#include <string>

// The directory of the running executable, without a trailing backslash.
std::string ExecutableDirectory();
