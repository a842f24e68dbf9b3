#include "tests/docs/MarkdownTables.h"

#include <windows.h>

#include "base/FileBytes.h"

namespace {

std::string Trim(const std::string& text)
{
    size_t nFirst = text.find_first_not_of(" \t\r");
    if (nFirst == std::string::npos)
        return std::string();
    size_t nLast = text.find_last_not_of(" \t\r");
    return text.substr(nFirst, nLast - nFirst + 1);
}

// The cells of a row "| a | b \| c |": split at each bar that no backslash
// escapes, the escape dropped.
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    std::string cell;
    bool bOpen = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (line[i] == '|') {
            if (bOpen)
                cells.push_back(Trim(cell));
            cell.clear();
            bOpen = true;
        } else {
            cell += line[i];
        }
    }
    return cells;
}

bool IsTableLine(const std::string& line)
{
    return !line.empty() && line[0] == '|';
}

// "|---|:---:|"
bool IsSeparator(const std::string& line)
{
    return IsTableLine(line) && line.find_first_not_of("|-: \t\r") == std::string::npos;
}

}   // namespace

bool MarkdownPage::Read(const std::string& path)
{
    std::string text;
    if (!ReadFileBytes(path, &text))
        return false;
    std::vector<std::string> lines;
    for (size_t nStart = 0; nStart <= text.size();) {
        size_t nEnd = text.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = text.size();
        lines.push_back(text.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }

    // Code blocks hold neither headings, tables nor links.
    bool bFence = false;
    for (std::string& line : lines) {
        const bool bMark = line.compare(0, 3, "```") == 0;
        if (bMark)
            bFence = !bFence;
        if (bFence || bMark)
            line.clear();
    }

    for (const std::string& line : lines) {
        for (size_t nLink = line.find("]("); nLink != std::string::npos;
             nLink = line.find("](", nLink + 1)) {
            size_t nStart = nLink + 2;
            size_t nEnd = line.find_first_of(")#", nStart);
            std::string target = line.substr(nStart,
                                             nEnd == std::string::npos ? nEnd : nEnd - nStart);
            if (!target.empty() && target.find("://") == std::string::npos)
                m_links.push_back(target);
        }
    }

    std::string heading;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == '#') {
            heading = line;
        } else if (IsTableLine(line) && i + 1 < lines.size() && IsSeparator(lines[i + 1])) {
            MarkdownTable table{heading, Cells(line), {}, i + 1};
            for (i += 2; i < lines.size() && IsTableLine(lines[i]); ++i)
                table.rows.push_back(MarkdownRow{Cells(lines[i]), i + 1});
            m_tables.push_back(table);
            --i;
        }
    }
    return true;
}

std::vector<const MarkdownTable*> MarkdownPage::TablesHeaded(
    const std::vector<std::string>& header) const
{
    std::vector<const MarkdownTable*> tables;
    for (const MarkdownTable& table : m_tables) {
        if (table.header == header)
            tables.push_back(&table);
    }
    return tables;
}

std::vector<CodeSpan> CodeSpans(const std::string& cell)
{
    std::vector<CodeSpan> spans;
    size_t nAt = 0;
    for (size_t nOpen = cell.find('`'); nOpen != std::string::npos;) {
        size_t nClose = cell.find('`', nOpen + 1);
        if (nClose == std::string::npos)
            break;
        spans.push_back(
            {cell.substr(nAt, nOpen - nAt), cell.substr(nOpen + 1, nClose - nOpen - 1)});
        nAt = nClose + 1;
        nOpen = cell.find('`', nAt);
    }
    return spans;
}

std::string CurrentFolder()
{
    char szFolder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, szFolder);
    return szFolder;
}
