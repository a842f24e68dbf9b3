#include "tests/support/ProgramRun.h"

#include "base/FileBytes.h"
#include "base/KernelHandles.h"

ProgramOutcome RunProgram(const std::string& commandLine, const std::string& folder,
                          const std::string& outputPath, DWORD dwWaitMs)
{
    ProgramOutcome outcome;
    {
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
        HANDLE hOutput = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hOutput == INVALID_HANDLE_VALUE)
            return outcome;
        ScopedHandle output(hOutput);
        std::string line = commandLine;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = output.Get();
        startup.hStdError = output.Get();
        PROCESS_INFORMATION info = {};
        if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                            &startup, &info))
            return outcome;
        ScopedHandle process(info.hProcess);
        ScopedHandle thread(info.hThread);
        outcome.dwProcessId = info.dwProcessId;
        outcome.bRan = WaitForSingleObject(process.Get(), dwWaitMs) == WAIT_OBJECT_0;
        if (!outcome.bRan)
            TerminateProcess(process.Get(), 99);
        GetExitCodeProcess(process.Get(), &outcome.dwExitCode);
    }
    ReadFileBytes(outputPath, &outcome.output);
    return outcome;
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t nStart = 0;
    // A final newline adds no empty line, but a blank line inside the text is kept as an empty
    // string.
    while (nStart < text.size()) {
        size_t nEnd = text.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = text.size();
        std::string line = text.substr(nStart, nEnd - nStart);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        nStart = nEnd + 1;
    }
    return lines;
}
