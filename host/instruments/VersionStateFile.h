// The client's configuration file in which the notice leaves the version
// state it learned from the server (the trading-hours state): the host
// reads it after a run, relative to the current directory as the notice
// writes it.
#pragma once

#include <string>

#include "contract/VersionState.h"

// Removes the key from the file, if the file is there, so that what it holds
// after a run is that run's.
void ForgetVersionState();
// The key's value; false when the file holds none.
bool ReadVersionState(std::string& value);
// Whether the folder of the file is there for the notice to write into.
bool HasVersionStateFolder();
