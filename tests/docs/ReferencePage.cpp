#include "tests/docs/ReferencePage.h"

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

// The cells of a row "| a | b |", trimmed, without backticks.
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    size_t nStart = line.find('|');
    while (nStart != std::string::npos) {
        size_t nEnd = line.find('|', nStart + 1);
        if (nEnd == std::string::npos)
            break;
        std::string cell;
        for (char c : Trim(line.substr(nStart + 1, nEnd - nStart - 1)))
            if (c != '`')
                cell += c;
        cells.push_back(cell);
        nStart = nEnd;
    }
    return cells;
}

bool IsTableRow(const std::string& line)
{
    return !line.empty() && line[0] == '|';
}

// The row under a table's header: "|---|---:|".
bool IsSeparator(const std::string& cell)
{
    return !cell.empty() && (cell[0] == '-' || cell[0] == ':');
}

bool IsLayoutHeader(const std::string& line)
{
    std::vector<std::string> cells = Cells(line);
    return IsTableRow(line) && cells.size() >= 2 && cells[0] == "offset" && cells[1] == "width";
}

std::string Between(const std::string& text, const std::string& before, const std::string& after)
{
    size_t nEnd = text.find(after);
    if (nEnd == std::string::npos)
        return std::string();
    size_t nStart = text.rfind(before, nEnd);
    if (nStart == std::string::npos)
        return std::string();
    return text.substr(nStart + before.size(), nEnd - nStart - before.size());
}

std::string FirstInBackticks(const std::string& text)
{
    size_t nStart = text.find('`');
    size_t nEnd = nStart == std::string::npos ? nStart : text.find('`', nStart + 1);
    return nEnd == std::string::npos ? std::string() : text.substr(nStart + 1, nEnd - nStart - 1);
}

}   // namespace

bool ReferencePage::Read(const std::string& path)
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

    std::string heading;
    bool bInTable = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        for (size_t nLink = line.find("](../"); nLink != std::string::npos;
             nLink = line.find("](../", nLink + 1)) {
            size_t nStart = nLink + 2;
            size_t nEnd = line.find_first_of(")#", nStart);
            m_links.push_back(
                line.substr(nStart, nEnd == std::string::npos ? nEnd : nEnd - nStart));
        }
        if (bInTable && IsTableRow(line)) {
            std::vector<std::string> cells = Cells(line);
            cells.resize(4);
            if (!IsSeparator(cells[0]))
                m_tables.back().rows.push_back(
                    LayoutRow{cells[0], cells[1], cells[2], cells[3], i + 1});
            continue;
        }
        bInTable = false;
        if (!line.empty() && line[0] == '#') {
            heading = line;
        } else if (IsLayoutHeader(line)) {
            m_tables.push_back(LayoutTable{
                heading, FirstInBackticks(heading), Between(heading, "(", " bytes)"), i + 1, {}});
            bInTable = true;
        }
    }
    return true;
}
