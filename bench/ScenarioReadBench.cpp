// Reading a scenario: the host's reader (the file read whole, converted,
// parsed in one pass, every value checked) on files of 5,000 and 50,000
// numbered answer lines, in GBK and in UTF-8. Linear reading takes ten
// times as long for ten times the keys; the bytes' read alone is shown
// beside it as the floor.
// Prints its section of docs/benchmarks.md (scripts/bench.sh); alone, under
// Wine: ./scripts/wine-run.sh build/bin/scenario_read_bench.exe
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "host/sim/Scenario.h"
#include "host/sim/ScenarioFile.h"
#include "peers/BrenmoorRecord.h"

namespace {

// The section head printed in main spells this count out as "5 reads", so the two change together.
constexpr int kRuns = 5;

std::string LinesScenario(int nKeys, bool bChinese)
{
    std::string text = "[Answer3001]\r\nOutcome=Lines\r\n";
    for (int i = 1; i <= nKeys; ++i)
        text += "Line." + std::to_string(i) + "=A|57|3001|N|-1|" +
                (bChinese ? "交易时间内不准升级" : "line ") + std::to_string(i) + "|\r\n";
    return text;
}

std::string WriteTemporary(const std::string& text)
{
    char szDir[MAX_PATH] = {}, szPath[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, szDir);
    // The zero has the system pick an unused name and create the empty file at once, so the fopen
    // below overwrites it; main deletes it after measuring.
    GetTempFileNameA(szDir, "srb", 0, szPath);
    // Binary mode keeps each "\r\n" as written; text mode would turn it into "\r\r\n".
    std::FILE* pFile = std::fopen(szPath, "wb");
    std::fwrite(text.data(), 1, text.size(), pFile);
    std::fclose(pFile);
    return szPath;
}

struct Figures {
    double dRead;    // the whole reader, ms
    double dBytes;   // the bytes alone, ms
    size_t nLines;
};

Figures Measure(const std::string& path)
{
    Samples read, bytes;
    size_t nLines = 0;
    for (int i = 0; i < kRuns; ++i) {
        double dStart = Seconds();
        std::string content;
        ReadFileBytes(path, &content);
        bytes.Add((Seconds() - dStart) * 1000);

        // The clock starts again here, so the bytes' read above is not counted in the reader's
        // time, which covers both opening the file and parsing it.
        dStart = Seconds();
        ScenarioFile file(path);
        std::vector<std::string> problems;
        Scenario scenario = ReadScenario(file, &problems);
        read.Add((Seconds() - dStart) * 1000);
        // One reported problem makes the count 0, which main's check refuses since both key counts
        // are above zero. The last run's count is the one returned.
        nLines = problems.empty() ? scenario.answer3001.lines.size() : 0;
    }
    // The two minima are taken separately and may come from different runs.
    return {read.Min(), bytes.Min(), nLines};
}

}   // namespace

int main()
{
    // GBK bytes: the sources are compiled to GBK.
    struct Case {
        const char* pszName;
        bool bChinese;
        bool bUtf8;
    } const cases[] = {{"ASCII", false, false}, {"GBK", true, false}, {"UTF-8", true, true}};
    PrintSectionHead(
        "scenario_read_bench: reading a scenario",
        "The host's reader (the file read whole, converted, parsed in one pass, every value "
        "checked) on files of 5,000 and 50,000 numbered answer lines (`Line.N`), in one run; "
        "linear reading takes ten times as long for ten times the keys. Each figure the least "
        "of 5 reads, the bytes' read alone beside it as the floor.");
    std::printf("| file | 5,000 keys | 50,000 keys | bytes alone, 50,000 keys | ratio (linear: 10; "
                "goal: at most 12) |\n|---|---|---|---|---|\n");
    for (const Case& c : cases) {
        Figures figures[2];
        const int nKeys[2] = {5000, 50000};
        for (int i = 0; i < 2; ++i) {
            std::string text = LinesScenario(nKeys[i], c.bChinese);
            if (c.bUtf8) {
                // The text goes from code page 936 through UTF-16 to UTF-8. Each conversion is
                // called twice, first with no buffer to learn the length; as the source length is
                // passed explicitly, no terminating zero is counted or written.
                int nWide = MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()),
                                                nullptr, 0);
                std::wstring wide(static_cast<size_t>(nWide), L'\0');
                MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                                    nWide);
                int nUtf8 = WideCharToMultiByte(CP_UTF8, 0, wide.data(), nWide, nullptr, 0, nullptr,
                                                nullptr);
                text.assign(static_cast<size_t>(nUtf8), '\0');
                WideCharToMultiByte(CP_UTF8, 0, wide.data(), nWide, &text[0], nUtf8, nullptr,
                                    nullptr);
            }
            std::string path = WriteTemporary(text);
            figures[i] = Measure(path);
            // Deleted before the count is checked, so the early return leaves no file behind.
            DeleteFileA(path.c_str());
            // A reader that dropped lines or stopped early would look fast, so its times count
            // only when every key came back as a line.
            if (figures[i].nLines != static_cast<size_t>(nKeys[i])) {
                std::fprintf(stderr, "scenario_read_bench: %s, %d keys: %u lines read\n", c.pszName,
                             nKeys[i], static_cast<unsigned>(figures[i].nLines));
                return 1;
            }
        }
        // The unrounded ratio is compared with 12: 2 ms and 23 ms give 11.5, met, while 12.04
        // prints as 12.0 and is still not met.
        const double dRatio = figures[1].dRead / figures[0].dRead;
        std::printf("| %s | %.2f ms | %.2f ms | %.2f ms | **%.1f**: %s |\n", c.pszName,
                    figures[0].dRead, figures[1].dRead, figures[1].dBytes, dRatio,
                    dRatio <= 12 ? "met" : "**not met**");
    }
    std::printf("\n");
    return 0;
}
