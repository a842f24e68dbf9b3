// The upgrade path before and after it turns to forward slashes: one table
// for the conversion itself, for the launch and for the notice's button.
#pragma once

struct ForwardSlashCase {
    const char* pszPath;
    const char* pszExpected;
};

inline constexpr ForwardSlashCase kForwardSlashCases[] = {
    {"", ""},
    {"\\", "/"},
    {"a\\b\\\\c", "a/b//c"},
    {"C:\\升级\\", "C:/升级/"},
    {"C:\\升级\\包\\v2", "C:/升级/包/v2"},
    {"D:\\Halverin\\Upgrade\\6.2.0.118\\", "D:/Halverin/Upgrade/6.2.0.118/"},
    {"\\\\server\\share\\", "//server/share/"},
    {"\\\\server\\share\\升级包", "//server/share/升级包"},
    {"D:/already/forward", "D:/already/forward"},
    // 0x815C and 0x955C: characters whose second byte is a backslash's.
    {"D:\\\x81\x5c\\\x95\x5c.zip", "D:/\x81\x5c/\x95\x5c.zip"},
    {"\x81\x5c\\\x95\x5c", "\x81\x5c/\x95\x5c"},
    // A lead byte at the very end has no second byte to skip.
    {"a\\\x81", "a/\x81"},
};
