/*
 * Turns GBK text into UTF-8 by way of UTF-16, since Windows converts between code pages only
 * through wide text, and prints it line by line.
 */
#include "host/demo/ConsoleText.h"

#include <windows.h>

#include <cstdio>

std::string GbkToUtf8(const std::string& gbk)
{
    // MultiByteToWideChar fails on a source length of zero, so an empty text never reaches it.
    if (gbk.empty())
        return gbk;
    int nWide = MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(nWide), L'\0');
    MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), &wide[0], nWide);
    int nUtf8 = WideCharToMultiByte(CP_UTF8, 0, wide.data(), nWide, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(nUtf8), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), nWide, &utf8[0], nUtf8, nullptr, nullptr);
    return utf8;
}

void Say(const std::string& gbk)
{
    std::printf("%s\n", GbkToUtf8(gbk).c_str());
    std::fflush(stdout);
}
