// The error-buffer convention of the bus: a failure writes one message, cut
// to the buffer and always terminated; success leaves the buffer alone.
#pragma once

// Nothing for a null buffer or a size of 0 or less; otherwise at most
// nSize - 1 bytes of the text (bytes, not characters) and a terminator.
void CopyErrorText(const char* pszText, char* pszBuffer, int nSize);

// Messages of the parameter-list checks, shared by the link and the window
// commands.
constexpr const char* kTextNoParamList = "参数表不能为空！";
constexpr const char* kTextNeedOneParam = "参数表必须包含一个参数！";
constexpr const char* kTextNeedFourParams = "参数表必须包含四个参数！";
constexpr const char* kTextNotLinked = "没有与接口模块建立连接！";
// A call that failed inside the module for a reason of its own (memory ran
// out): the entry answers 0 with this rather than end the client.
constexpr const char* kTextInternalError = "升级模块内部错误！";
