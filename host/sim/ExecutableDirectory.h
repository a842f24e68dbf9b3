#pragma once

#include <string>

// The directory of the running executable, without a trailing backslash,
// however long it is (see ExecutableDirectoryProblem).
std::string ExecutableDirectory();

// Why files beside the executable cannot be opened by their paths: the
// folder is too long to leave room for a file name under MAX_PATH. Empty
// when they can.
std::string ExecutableDirectoryProblem();
// The same for the executable in that folder.
std::string ExecutableFolderProblem(const std::string& folder);

// The path made full against the current directory; a Unix absolute path
// ("/x/y") is taken as the Z: drive's, which Wine maps to "/". The path
// itself when it cannot be made full.
std::string FullPath(const std::string& path);
