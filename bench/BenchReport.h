// What a benchmark prints is its section of docs/benchmarks.md, in
// Markdown (scripts/bench.sh puts the sections together): a heading, what
// is measured against what, and when and on what machine.
#pragma once

// "## <name>", the text about the measurement, and the line that says when
// (UTC) and on what it was measured: processor, how many, Wine's version.
void PrintSectionHead(const char* pszName, const char* pszAbout);

class Samples;

// A row of the page's first table, path | module | limit | ratio | goal,
// printed as a line "path-row: ..." that scripts/bench.sh gathers: the
// module's median (min), the limit's way and its median (min), the ratio
// of the medians in bold (of the mins in brackets), each figure with
// nDigits decimals. The goal without one: "at most 1.2", a path at its
// limit that a slowdown by a fifth fails.
void PrintPathRow(const char* pszPath, const Samples& module, const char* pszLimit,
                  const Samples& limit, int nDigits, const char* pszGoal = nullptr);
