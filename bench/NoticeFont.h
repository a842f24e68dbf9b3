// The notice template's font, as the host's dialog manager makes it: 9
// points of SimSun, 12 pixels at 96 dots an inch.
#pragma once

#include <windows.h>

inline LOGFONTA NoticeTemplateFont()
{
    LOGFONTA lf = {};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    lstrcpyA(lf.lfFaceName, "宋体");
    return lf;
}
