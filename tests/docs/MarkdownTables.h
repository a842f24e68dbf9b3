// The tables of a markdown page, as the tests that hold a page to the code
// read them: each table's header cells, its rows of cells (as written,
// backticks and all; "\|" is a bar inside a cell), the line of each row and
// the heading the table stands under. Also the page's relative links and
// pictures.
#pragma once

#include <string>
#include <vector>

struct MarkdownRow {
    std::vector<std::string> cells;   // trimmed
    size_t nLine;                     // in the page, from 1
};

struct MarkdownTable {
    std::string heading;               // the last heading above it, as written
    std::vector<std::string> header;   // trimmed
    std::vector<MarkdownRow> rows;     // without the header and its separator
    size_t nLine;                      // of the header row
};

// The folder a page's relative path is read from, for a failure's message.
std::string CurrentFolder();

class MarkdownPage {
public:
    // False when the file cannot be read.
    bool Read(const std::string& path);

    const std::vector<MarkdownTable>& Tables() const { return m_tables; }
    // The tables whose header row is exactly these cells.
    std::vector<const MarkdownTable*> TablesHeaded(const std::vector<std::string>& header) const;
    // Every link or picture target that is neither a URL nor an anchor of
    // the page, without its "#anchor".
    const std::vector<std::string>& RelativeLinks() const { return m_links; }

private:
    std::vector<MarkdownTable> m_tables;
    std::vector<std::string> m_links;
};

// A text between backticks in a cell, with the cell's text before it (from
// the end of the span before, or from the cell's start).
struct CodeSpan {
    std::string before;
    std::string code;
};

// The code spans of a cell, in order.
std::vector<CodeSpan> CodeSpans(const std::string& cell);
