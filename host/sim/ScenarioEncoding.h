// The encodings a scenario file may come in. GBK is the host's own; a
// UTF-8 file (with or without its byte order mark) and a UTF-16 file with
// its byte order mark are converted to GBK line by line, so that a
// character GBK cannot write is reported with its line. A file without a
// byte order mark is UTF-8 when all of it is valid UTF-8 and it holds a
// byte above 0x7F; otherwise it is GBK (and must be valid GBK). A file that
// is neither is reported at the line where the one that reads further
// stops.
#pragma once

#include <string>

enum class ScenarioEncoding { kGbk, kUtf8, kUtf8Bom, kUtf16Le, kUtf16Be };

// "GBK", "UTF-8", "UTF-8 with a byte order mark", "UTF-16LE", "UTF-16BE".
const char* EncodingName(ScenarioEncoding encoding);

// The file's bytes as GBK text. False with the reason in problem, which
// starts with "line N: " when one line is at fault.
bool ScenarioTextAsGbk(const std::string& bytes, std::string& gbk, ScenarioEncoding& encoding,
                       std::string& problem);
