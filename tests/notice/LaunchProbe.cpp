// Presses the notice's start button in whatever folder it was copied to:
// reads one launch's values from a request record, turns the path to "/"
// separators in place and starts the upgrade tool as the notice does, then
// writes what came back to an outcome record.
//
//   launch_probe <request file> <outcome file>
//
// Request: arg1 to arg5, arg7 (the path), arg8, arg9 to arg11; "buffer", the
// error buffer's size in bytes (1024 without it, 0 for no buffer), filled
// with "~" behind an empty text; "size", the size passed (the buffer's
// without it).
// Outcome: "result" 1 or 0; "error", the whole error buffer; "arg7", the
// path afterwards; "loaded" 1 when the tool library is still mapped; and
// "argN.at" with the address of every buffer handed over.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "notice/UpgradeToolLaunch.h"
#include "peers/BrenmoorRecord.h"

namespace {

constexpr size_t kPathRoom = 260;

std::vector<char> TextBuffer(const std::string& text, size_t nRoom)
{
    std::vector<char> buffer(text.size() + 1 > nRoom ? text.size() + 1 : nRoom, '\0');
    text.copy(buffer.data(), text.size());
    return buffer;
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: launch_probe <request file> <outcome file>\n");
        return 2;
    }
    std::string text;
    std::vector<FieldRecord> requests;
    if (!ReadFileBytes(argv[1], &text) || !ParseFieldRecords(text, &requests) ||
        requests.size() != 1) {
        std::fprintf(stderr, "launch_probe: no request in %s\n", argv[1]);
        return 2;
    }
    const FieldRecord& request = requests[0];

    const int textArguments[] = {1, 2, 3, 4, 5, 7, 9, 10, 11};
    std::vector<std::vector<char>> texts;
    for (int nArgument : textArguments) {
        std::string name = "arg" + std::to_string(nArgument);
        texts.push_back(TextBuffer(request.Get(name), nArgument == 7 ? kPathRoom : 1));
    }
    long long nBuffer = request.GetNumber("buffer", 1024);
    std::vector<char> error(static_cast<size_t>(nBuffer > 0 ? nBuffer : 0), '~');
    char* pszError = error.empty() ? nullptr : error.data();
    if (pszError)
        pszError[0] = '\0';
    int nErrorSize = static_cast<int>(request.GetNumber("size", nBuffer));

    char* pszPath = texts[5].data();
    if (*pszPath)
        UseForwardSlashes(pszPath, texts[5].size());
    bool bResult = StartUpgradeTool(texts[0].data(), texts[1].data(), texts[2].data(),
                                    texts[3].data(), texts[4].data(), pszPath,
                                    static_cast<int>(request.GetNumber("arg8")), texts[6].data(),
                                    texts[7].data(), texts[8].data(), pszError, nErrorSize);

    FieldRecord outcome;
    outcome.AddNumber("result", bResult ? 1 : 0);
    outcome.Add("error", std::string(error.begin(), error.end()));
    outcome.Add("arg7", pszPath);
    outcome.AddNumber("loaded", GetModuleHandleA(kToolFileName) ? 1 : 0);
    for (size_t i = 0; i < texts.size(); ++i)
        outcome.AddAddress("arg" + std::to_string(textArguments[i]) + ".at", texts[i].data());
    outcome.AddAddress("arg12.at", pszError);
    return AppendFieldRecord(argv[2], outcome) ? 0 : 2;
}
