// What the tests read of a markdown reference page, from its tables and
// links as MarkdownPage reads them: its layout tables (a table whose header
// row begins "| offset | width |", under a heading that names a record in
// backticks and its size as "(N bytes)") and its links into the tree.
// Cells are trimmed and lose their backticks.
#pragma once

#include <string>
#include <vector>

struct LayoutRow {
    std::string offset;
    std::string width;
    std::string type;
    std::string field;
    size_t nLine;   // in the page, from 1
};

struct LayoutTable {
    std::string heading;    // the heading line above the table, as written
    std::string record;     // the heading's first name in backticks
    std::string sizeText;   // the number before " bytes)" in the heading
    size_t nLine;           // of the table's header row
    std::vector<LayoutRow> rows;
};

class ReferencePage {
public:
    // False when the file cannot be read.
    bool Read(const std::string& path);

    const std::vector<LayoutTable>& LayoutTables() const { return m_tables; }
    // Every link target that begins with "../", without its "#anchor".
    const std::vector<std::string>& RelativeLinks() const { return m_links; }

private:
    std::vector<LayoutTable> m_tables;
    std::vector<std::string> m_links;
};
