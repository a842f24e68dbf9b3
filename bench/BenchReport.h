// What a benchmark prints is its section of docs/benchmarks.md, in
// Markdown (scripts/bench.sh puts the sections together): a heading, what
// is measured against what, and when and on what machine.
#pragma once

// "## <name>", the text about the measurement, and the line that says when
// (UTC) and on what it was measured: processor, how many, Wine's version.
void PrintSectionHead(const char* pszName, const char* pszAbout);
