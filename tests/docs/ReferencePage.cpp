#include "tests/docs/ReferencePage.h"

#include "tests/docs/MarkdownTables.h"

namespace {

std::string WithoutBackticks(const std::string& cell)
{
    std::string text;
    for (char c : cell)
        if (c != '`')
            text += c;
    return text;
}

bool IsLayoutHeader(const std::vector<std::string>& header)
{
    return header.size() >= 2 && WithoutBackticks(header[0]) == "offset" &&
           WithoutBackticks(header[1]) == "width";
}

std::string Between(const std::string& text, const std::string& before, const std::string& after)
{
    // Searching back from the closing mark picks the nearest opening one: "X (old) (96 bytes)"
    // gives "96", not "old) (96".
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
    MarkdownPage page;
    if (!page.Read(path))
        return false;
    for (const MarkdownTable& table : page.Tables()) {
        if (!IsLayoutHeader(table.header))
            continue;
        LayoutTable layout{table.heading,
                           FirstInBackticks(table.heading),
                           Between(table.heading, "(", " bytes)"),
                           table.nLine,
                           {}};
        for (const MarkdownRow& row : table.rows) {
            std::vector<std::string> cells(4);
            for (size_t i = 0; i < cells.size() && i < row.cells.size(); ++i)
                cells[i] = WithoutBackticks(row.cells[i]);
            layout.rows.push_back(LayoutRow{cells[0], cells[1], cells[2], cells[3], row.nLine});
        }
        m_tables.push_back(layout);
    }
    for (const std::string& link : page.RelativeLinks()) {
        if (link.compare(0, 3, "../") == 0)
            m_links.push_back(link);
    }
    return true;
}
