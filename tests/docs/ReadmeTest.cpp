// The README's tables that name code, held against the code: the scenario
// keys against the keys the scenario reader reads, the options of the demo
// and of the test command against the options the host and the scripts
// take, and every file, folder and function that a row of "where to change
// what" names. A row that another change adds is checked as it comes: what
// a row names, never how many rows there are. The test runs in the source
// tree, where it reads the page, the usage text and the scripts.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/FileBytes.h"
#include "host/demo/HostOptions.h"
#include "host/sim/Scenario.h"
#include "tests/docs/MarkdownTables.h"

namespace {

constexpr const char* kReadme = "README.md";
// "…" in the page's UTF-8.
constexpr const char* kEllipsis = "\xE2\x80\xA6";

std::string WindowsPath(std::string path)
{
    if (path.compare(0, 2, "./") == 0)
        path.erase(0, 2);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// A file or a folder ("bench/"); a name with "*" must match at least one.
bool IsThere(const std::string& path)
{
    std::string windows = WindowsPath(path);
    if (!windows.empty() && windows.back() == '\\')
        windows.pop_back();
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA(windows.c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    FindClose(hFind);
    return true;
}

std::string FileText(const std::string& path)
{
    std::string text;
    ReadFileBytes(WindowsPath(path), &text);
    return text;
}

std::string Where(const MarkdownRow& row)
{
    return std::string(kReadme) + " line " + std::to_string(row.nLine);
}

class Readme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(page.Read(kReadme)) << "no " << kReadme << " in " << CurrentFolder();
    }

    // The one table with this header whose first column names the text.
    const MarkdownTable* TableNaming(const std::vector<std::string>& header,
                                     const std::string& text) const
    {
        for (const MarkdownTable* pTable : page.TablesHeaded(header)) {
            for (const MarkdownRow& row : pTable->rows) {
                if (!row.cells.empty() && row.cells[0].find(text) != std::string::npos)
                    return pTable;
            }
        }
        return nullptr;
    }

    MarkdownPage page;
};

// --- scenario keys -------------------------------------------------------

// "Field4" is "Field" and 4; false without digits at the end.
bool SplitNumber(const std::string& name, std::string& prefix, int& n)
{
    size_t nDigits = name.find_last_not_of("0123456789") + 1;
    if (nDigits == name.size() || nDigits == 0)
        return false;
    prefix = name.substr(0, nDigits);
    n = std::stoi(name.substr(nDigits));
    return true;
}

// The keys a cell of the table names, as the reader lists them:
// "`Notes` (`.1`, `.2` …)" is "Notes (or Notes.1, Notes.2 and on)",
// "`Line.1`, `Line.2` …" is "Line.1, Line.2 and on", "`Field1` … `Field4`"
// is Field1 to Field4.
std::vector<std::string> KeysNamed(const std::string& cell)
{
    const std::vector<CodeSpan> spans = CodeSpans(cell);
    std::vector<std::string> keys;
    for (size_t i = 0; i < spans.size(); ++i) {
        const std::string& code = spans[i].code;
        const bool bNextIsNumber = i + 1 < spans.size() && spans[i + 1].code == ".1";
        const size_t nDot = code.rfind('.');
        std::string prefix, last;
        int nFirst = 0, nLast = 0;
        if (code.empty() || code[0] == '.') {
            continue;   // the numbers of the key before
        } else if (bNextIsNumber) {
            keys.push_back(code + " (or " + code + ".1, " + code + ".2 and on)");
        } else if (nDot != std::string::npos && code.substr(nDot) == ".1") {
            const std::string base = code.substr(0, nDot);
            keys.push_back(base + ".1, " + base + ".2 and on");
        } else if (nDot != std::string::npos && code.substr(nDot) == ".2") {
            continue;   // listed with .1
        } else if (i + 1 < spans.size() &&
                   spans[i + 1].before.find(kEllipsis) != std::string::npos &&
                   SplitNumber(code, prefix, nFirst) &&
                   SplitNumber(spans[i + 1].code, last, nLast) && prefix == last) {
            for (int n = nFirst; n <= nLast; ++n)
                keys.push_back(prefix + std::to_string(n));
            ++i;
        } else {
            keys.push_back(code);
        }
    }
    return keys;
}

std::string Joined(const std::set<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

TEST_F(Readme, TheScenarioKeysTableNamesEveryKeyTheReaderReadsAndNoOther)
{
    const MarkdownTable* pTable = TableNaming({"section", "key", "what it does (default)"},
                                              "[UpdateData]");
    ASSERT_NE(pTable, nullptr) << "no table of scenario keys (section | key | what it does)";

    std::vector<std::pair<std::string, std::set<std::string>>> listed;
    for (const MarkdownRow& row : pTable->rows) {
        ASSERT_GE(row.cells.size(), 2u) << Where(row);
        if (!row.cells[0].empty()) {
            std::vector<CodeSpan> spans = CodeSpans(row.cells[0]);
            ASSERT_FALSE(spans.empty()) << Where(row) << ": a section in backticks";
            std::string section = spans[0].code;
            if (section.size() > 2 && section.front() == '[' && section.back() == ']')
                section = section.substr(1, section.size() - 2);
            listed.emplace_back(section, std::set<std::string>());
        }
        ASSERT_FALSE(listed.empty()) << Where(row) << ": a key before any section";
        for (const std::string& key : KeysNamed(row.cells[1])) {
            EXPECT_TRUE(listed.back().second.insert(key).second)
                << Where(row) << ": [" << listed.back().first << "] " << key << " twice";
        }
    }

    const ScenarioSectionKeys read = ScenarioKeys();
    ASSERT_FALSE(read.empty());
    for (const auto& section : read) {
        auto found = std::find_if(listed.begin(), listed.end(),
                                  [&](const auto& s) { return s.first == section.first; });
        if (found == listed.end()) {
            ADD_FAILURE() << "the reader reads [" << section.first
                          << "], which the README's table lacks";
            continue;
        }
        const std::set<std::string> keys(section.second.begin(), section.second.end());
        std::set<std::string> missing, extra;
        std::set_difference(keys.begin(), keys.end(), found->second.begin(), found->second.end(),
                            std::inserter(missing, missing.end()));
        std::set_difference(found->second.begin(), found->second.end(), keys.begin(), keys.end(),
                            std::inserter(extra, extra.end()));
        EXPECT_TRUE(missing.empty()) << "[" << section.first << "]: the reader reads "
                                     << Joined(missing) << ", which the README's table lacks";
        EXPECT_TRUE(extra.empty()) << "[" << section.first << "]: the README's table names "
                                   << Joined(extra) << ", which the reader does not read";
    }
    for (const auto& section : listed) {
        EXPECT_TRUE(std::any_of(read.begin(), read.end(),
                                [&](const auto& s) { return s.first == section.first; }))
            << "the README's table names [" << section.first << "], which the reader does not read";
    }
}

// --- options -------------------------------------------------------------

struct Option {
    std::string name;
    bool bValue;   // "--scenario <name or file>"
};

bool operator<(const Option& a, const Option& b)
{
    return a.name < b.name || (a.name == b.name && a.bValue < b.bValue);
}

bool operator==(const Option& a, const Option& b)
{
    return a.name == b.name && a.bValue == b.bValue;
}

void PrintTo(const Option& option, std::ostream* pOut)
{
    *pOut << option.name << (option.bValue ? " <value>" : "");
}

// The options a text of the form "`-h`, `--help`" or "-R <regex>" names.
std::set<Option> OptionsIn(const std::string& text)
{
    static const std::regex kOption("(^|[\\s,`])(--?[A-Za-z][-A-Za-z]*)( <[^>]*>)?");
    std::set<Option> options;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kOption);
         it != std::sregex_iterator(); ++it)
        options.insert(Option{(*it)[2], (*it)[3].matched});
    return options;
}

std::set<Option> TableOptions(const MarkdownTable& table)
{
    std::set<Option> options;
    for (const MarkdownRow& row : table.rows) {
        for (const CodeSpan& span : CodeSpans(row.cells.at(0))) {
            std::set<Option> named = OptionsIn(span.code);
            EXPECT_EQ(named.size(), 1u) << Where(row) << ": one option in `" << span.code << "`";
            options.insert(named.begin(), named.end());
        }
    }
    return options;
}

// The usage's lines "  --scenario <name or file>  a shipped …": what comes
// before the gap of two spaces.
std::set<Option> UsageOptions(const std::string& usage)
{
    std::set<Option> options;
    size_t nStart = 0;
    while (nStart < usage.size()) {
        size_t nEnd = usage.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = usage.size();
        const std::string line = usage.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (line.compare(0, 3, "  -") != 0)
            continue;
        size_t nGap = line.find("  ", 2);
        std::set<Option> named = OptionsIn(
            line.substr(2, nGap == std::string::npos ? nGap : nGap - 2));
        options.insert(named.begin(), named.end());
    }
    return options;
}

// The option names of a shell script's case arms, "-h|--help)": the
// options its loop over the arguments takes.
std::set<std::string> CaseArmOptions(const std::string& script)
{
    static const std::regex kArm("\\n\\s*((?:--?[A-Za-z][-A-Za-z]*\\|)*--?[A-Za-z][-A-Za-z]*)\\)");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(script.begin(), script.end(), kArm);
         it != std::sregex_iterator(); ++it) {
        std::string arm = (*it)[1];
        for (size_t nStart = 0; nStart <= arm.size();) {
            size_t nBar = arm.find('|', nStart);
            if (nBar == std::string::npos)
                nBar = arm.size();
            names.insert(arm.substr(nStart, nBar - nStart));
            nStart = nBar + 1;
        }
    }
    return names;
}

std::set<std::string> NamesOf(const std::set<Option>& options)
{
    std::set<std::string> names;
    for (const Option& option : options)
        names.insert(option.name);
    return names;
}

std::string Joined(const std::set<Option>& options)
{
    std::set<std::string> names;
    for (const Option& option : options)
        names.insert(::testing::PrintToString(option));
    return Joined(names);
}

// How the host's parser answers the option alone and with a value.
struct Parsed {
    bool bKnown;        // not an "unknown argument"
    bool bNeedsValue;   // alone it "needs a value"
};

Parsed ParseOption(const std::string& name)
{
    const std::string unknown = "unknown argument \"" + name + "\"";
    HostOptions options;
    std::string alone;
    std::string withValue;
    bool bAlone = ParseHostOptions({name}, HostCaller(), options, alone);
    ParseHostOptions({name, "5"}, HostCaller(), options, withValue);
    // The message goes on with the options there are.
    const auto IsUnknown = [&unknown](const std::string& error) {
        return error.compare(0, unknown.size(), unknown) == 0;
    };
    return Parsed{!IsUnknown(alone) && !IsUnknown(withValue),
                  !bAlone && alone.find("needs a value") != std::string::npos};
}

TEST_F(Readme, TheDemosOptionsAreTheOnesItsUsageAndItsHostTake)
{
    const MarkdownTable* pTable = TableNaming({"option", "meaning"}, "--scenario");
    ASSERT_NE(pTable, nullptr) << "no table of the demo's options (option | meaning)";
    const std::set<Option> table = TableOptions(*pTable);

    // The usage demo.sh --help and the host print.
    EXPECT_EQ(table, UsageOptions(FileText("host/demo/Usage.txt")))
        << "the README's table against host/demo/Usage.txt";

    // The options demo.sh answers itself, before the host runs.
    const std::string script = FileText("scripts/demo.sh");
    ASSERT_FALSE(script.empty()) << "no scripts/demo.sh in " << CurrentFolder();
    const std::set<std::string> answered = CaseArmOptions(script);
    EXPECT_FALSE(answered.empty());

    // Each is the host's, with a value or without as its parser takes it,
    // or one that demo.sh answers.
    for (const Option& option : table) {
        const Parsed parsed = ParseOption(option.name);
        if (parsed.bKnown) {
            EXPECT_EQ(parsed.bNeedsValue, option.bValue) << option.name << ": its value";
        } else {
            EXPECT_TRUE(answered.count(option.name))
                << option.name << ": neither the host nor demo.sh takes it";
        }
    }

    // Every option the parser's source names and the parser takes, and
    // every one demo.sh answers, is in the table.
    static const std::regex kLiteral("\"(--?[A-Za-z][-A-Za-z]*)[\" =]");
    const std::string parser = FileText("host/demo/HostOptions.cpp");
    ASSERT_FALSE(parser.empty()) << "no host/demo/HostOptions.cpp in " << CurrentFolder();
    std::set<std::string> taken;
    for (auto it = std::sregex_iterator(parser.begin(), parser.end(), kLiteral);
         it != std::sregex_iterator(); ++it) {
        if (ParseOption((*it)[1]).bKnown)
            taken.insert((*it)[1]);
    }
    EXPECT_FALSE(taken.empty());
    taken.insert(answered.begin(), answered.end());
    const std::set<std::string> names = NamesOf(table);
    std::set<std::string> missing;
    std::set_difference(taken.begin(), taken.end(), names.begin(), names.end(),
                        std::inserter(missing, missing.end()));
    EXPECT_TRUE(missing.empty()) << "the host or demo.sh takes " << Joined(missing)
                                 << ", which the README's table lacks";
}

TEST_F(Readme, TheTestCommandsOptionsAreTheOnesTestShTakes)
{
    const MarkdownTable* pTable = TableNaming({"option", "meaning"}, "-R");
    ASSERT_NE(pTable, nullptr) << "no table of test.sh's options (option | meaning)";
    const std::set<Option> table = TableOptions(*pTable);

    const std::string script = FileText("scripts/test.sh");
    ASSERT_FALSE(script.empty()) << "no scripts/test.sh in " << CurrentFolder();
    // Its case arms say which it takes, its usage which take a value.
    const std::set<Option> usage = UsageOptions(script);
    std::set<Option> taken;
    for (const std::string& name : CaseArmOptions(script)) {
        taken.insert(Option{name, std::any_of(usage.begin(), usage.end(), [&](const Option& o) {
                                return o.name == name && o.bValue;
                            })});
    }
    EXPECT_EQ(table, taken) << "the README's table against the options scripts/test.sh takes: "
                            << Joined(table) << " against " << Joined(taken);
}

// --- where to change what ------------------------------------------------

bool LooksLikePath(const std::string& code)
{
    static const std::regex kPath("(\\./)?[A-Za-z0-9_.*-]+(/[A-Za-z0-9_.*-]*)*");
    if (!std::regex_match(code, kPath))
        return false;
    static const char* const kEndings[] = {".h",   ".cpp", ".rc",    ".def", ".md", ".sh",
                                           ".txt", ".ini", ".cmake", ".in",  ".png"};
    return code.find('/') != std::string::npos ||
           std::any_of(std::begin(kEndings), std::end(kEndings), [&](const char* pszEnding) {
               std::string ending = pszEnding;
               return code.size() > ending.size() &&
                      code.compare(code.size() - ending.size(), ending.size(), ending) == 0;
           });
}

bool IsIdentifier(const std::string& code)
{
    static const std::regex kIdentifier("[A-Za-z_][A-Za-z0-9_]*");
    return std::regex_match(code, kIdentifier);
}

TEST_F(Readme, EveryFileAndFunctionTheWhereToChangeTableNamesIsThere)
{
    const MarkdownTable* pTable = TableNaming({"to change", "in the module", "and beside it"},
                                              "a text of the notice");
    ASSERT_NE(pTable, nullptr) << "no table of where to change what";
    int nPaths = 0;
    const std::string reference = FileText("docs/host-reference.md");
    ASSERT_FALSE(reference.empty());
    for (const MarkdownRow& row : pTable->rows) {
        for (size_t nCell = 1; nCell < row.cells.size(); ++nCell) {
            const std::string& cell = row.cells[nCell];
            const std::vector<CodeSpan> spans = CodeSpans(cell);
            for (size_t i = 0; i < spans.size(); ++i) {
                const std::string& code = spans[i].code;
                if (LooksLikePath(code)) {
                    ++nPaths;
                    EXPECT_TRUE(IsThere(code)) << Where(row) << ": " << code << " is not there";
                } else if (IsIdentifier(code) && i + 1 < spans.size() &&
                           spans[i + 1].before == " in " && LooksLikePath(spans[i + 1].code)) {
                    // "`AddVersionRequest` in `query/VersionQuery.cpp`"
                    EXPECT_TRUE(FileText(spans[i + 1].code).find(code) != std::string::npos)
                        << Where(row) << ": " << spans[i + 1].code << " holds no " << code;
                }
            }
            // "`docs/host-reference.md` §10": the page has that section.
            for (size_t nMark = cell.find("\xC2\xA7"); nMark != std::string::npos;
                 nMark = cell.find("\xC2\xA7", nMark + 1)) {
                const std::string number =
                    cell.substr(nMark + 2,
                                cell.find_first_not_of("0123456789", nMark + 2) - (nMark + 2));
                EXPECT_TRUE(reference.find("\n## " + number + ". ") != std::string::npos)
                    << Where(row) << ": docs/host-reference.md has no section " << number;
            }
        }
    }
    EXPECT_GT(nPaths, 0) << "the table names no file";
}

TEST_F(Readme, EveryRelativeLinkAndPictureLeadsToAFileOfTheTree)
{
    ASSERT_FALSE(page.RelativeLinks().empty());
    for (const std::string& link : page.RelativeLinks())
        EXPECT_TRUE(IsThere(link)) << "the README's link " << link << " leads to no file";
}

}   // namespace
