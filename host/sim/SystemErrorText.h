#pragma once

#include <string>

// The system's text for an error code, as "<text> (error N)"; for 0, a
// word that no reason was given.
std::string SystemErrorText(unsigned long dwError);
