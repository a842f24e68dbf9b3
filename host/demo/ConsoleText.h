#pragma once

#include <string>

// A GBK text as UTF-8, for printing to the terminal that runs Wine.
std::string GbkToUtf8(const std::string& gbk);
// Prints a GBK text as one line of UTF-8, at once.
void Say(const std::string& gbk);
