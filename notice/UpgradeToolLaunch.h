// The hand-off to the upgrade tool: the module's texts for a tool that
// cannot be had, the path forms, and the launch itself.
#pragma once

#include <windows.h>

#include <cstddef>

#include "contract/UpgradeTool.h"

constexpr const char* kTextToolLoadFailed = "装入动态链接库(%s)失败！";
constexpr const char* kTextToolEntryMissing = "取得动态链接库(%s)函数指针失败！";

// Every "\" of a GBK path becomes "/", in place, in the first nWidth bytes
// at most: the path's field ends there whether or not a terminator does. A
// 0x5C byte that trails a lead byte is half of a Chinese character, not a
// separator, and stays.
void UseForwardSlashes(char* pszPath, size_t nWidth);

// The tool's full path in the given directory, formatted "%s\%s" into
// nPathSize bytes. False when there is no directory or the path would be
// truncated: a truncated path names another file.
bool FormatToolPath(const char* pszDirectory, const char* pszFileName, char* pszPath,
                    int nPathSize);

// Loads the tool from the client's directory, calls its entry with the
// update details and unloads it again. True when the tool reports success;
// otherwise false with the reason in the error buffer (the tool's own, or
// the module's when the library or its entry cannot be had).
bool StartUpgradeTool(const char* pszSystemName, const char* pszToolArg2, const char* pszToolArg3,
                      const char* pszToolArg4, const char* pszToolArg5, const char* pszUpgradePath,
                      int iToolArg8, const char* pszToolArg9, const char* pszToolArg10,
                      const char* pszToolArg11, char* pszError, int nErrorSize);
