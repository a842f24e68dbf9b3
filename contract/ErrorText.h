// The error-buffer convention of the bus: a failure writes one message,
// truncated to the buffer and always null-terminated; success leaves the
// buffer alone.
#pragma once

// Nothing for a null buffer or a size of 0 or less; otherwise at most
// nSize - 1 bytes of the text (bytes, not characters) and a terminator.
void CopyErrorText(const char* pszText, char* pszBuffer, int nSize);

// What a module on the bus answers to a missing or short parameter list.
constexpr const char* kTextNoParamList = "参数表不能为空！";
constexpr const char* kTextNeedOneParam = "参数表必须包含一个参数！";
constexpr const char* kTextNeedFourParams = "参数表必须包含四个参数！";
