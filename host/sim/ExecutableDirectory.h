#pragma once

#include <string>

// The directory of the running executable, without a trailing backslash.
std::string ExecutableDirectory();

// The path made full against the current directory; the path itself when
// it cannot be.
std::string FullPath(const std::string& path);
