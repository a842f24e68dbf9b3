#pragma once

#include <string>

// A GBK text as UTF-8, for printing to the terminal that runs Wine.
std::string GbkToUtf8(const std::string& gbk);
