#include "host/sim/Scenario.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include "contract/LoginInfo.h"
#include "contract/RequestRecords.h"
#include "contract/UpdateRecord.h"
#include "host/sim/ScenarioFile.h"
#include "host/sim/TradingServer.h"

namespace {

// Where a text goes and how many bytes that place has, its terminating
// zero included.
struct Room {
    size_t nSize;
    const char* pszPlace;
};

// Counts the terminating zero, so a line fits when it has at most kAnswerItem - 1 bytes.
constexpr size_t kAnswerItem = sizeof(RequestItem::szText);
// The most fields of one answer line: each takes at least its "|" in the
// text that an answer item holds.
constexpr int kMostAnswerFields = static_cast<int>(kAnswerItem) - 1;
constexpr Room kAnswerLine = {kAnswerItem, "an answer line's item"};
// The module's buffers for the MAC text and for the query's error.
constexpr Room kMacBuffer = {64, "the module's MAC buffer"};
constexpr Room kQueryError = {256, "the module's error buffer"};
constexpr Room kToolReason = {4096, "the tool's reason buffer"};
// The request number as the server echoes it is at most this long
// ("-2147483648").
constexpr size_t kLongestRequestNumber = 11;

// Callers pass sizeof the record's own member, so the limit follows the record when its layout
// changes.
constexpr Room UpdateField(size_t nSize)
{
    return {nSize, "the update record's field"};
}

constexpr Room LoginField(size_t nSize)
{
    return {nSize, "the login block's field"};
}

// The number of the text, when the whole text is one (digits after an
// optional sign); false for anything else. Past 2^40 the number stops
// growing, which is past every range here.
bool ParseWhole(const std::string& text, long long& n)
{
    // The sign is skipped before the length test, so "-" alone is refused just like an empty text.
    // Spaces are refused too, as the loop takes digits only.
    size_t i = 0;
    bool bNegative = !text.empty() && text[0] == '-';
    if (bNegative || (!text.empty() && text[0] == '+'))
        ++i;
    if (i == text.size())
        return false;
    n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        // The test comes before the multiplication, so n stays below about 1.1e13 and cannot
        // overflow. For a row of nines, 999999999999 (12 digits) is still below 2^40 and takes one
        // more digit, and then n stays at 9999999999999. The loop still runs on, so a letter after
        // that point is found.
        if (n < (1LL << 40))
            n = n * 10 + (text[i] - '0');
    }
    if (bNegative)
        n = -n;
    return true;
}

// Reads the scenario's values, one section at a time, and notes what is
// wrong with them; the names it reads are what the file may hold.
class CheckedReader {
public:
    // Keeps references to both arguments, so the file and the list of problems must outlive the
    // reader.
    CheckedReader(const ScenarioFile& file, std::vector<std::string>& problems)
        : m_file(file), m_problems(problems)
    {
    }

    // Must come before any read, since lookups and messages use the section named here. The bare
    // m_known[...] creates an empty entry, which makes the section known even if no key of it is
    // ever looked up.
    void Enter(const char* pszSection)
    {
        m_section = pszSection;
        m_known[FoldedName(pszSection)];
        m_sectionNames.push_back(pszSection);
    }

    // A text that does not fit is reported and replaced by the fallback; it is never cut short.
    std::string Text(const char* pszKey, Room room, const std::string& fallback = std::string())
    {
        const IniKey* pKey = Find(pszKey, pszKey);
        if (!pKey)
            return fallback;
        return Fits(*pKey, pKey->value, room) ? pKey->value : fallback;
    }

    // The key itself or Key.1, Key.2 and on, joined by line feeds.
    std::string Lines(const char* pszKey, Room room)
    {
        const std::string key = pszKey;
        // The key itself wins over numbered ones. The reason stored in m_numbered is then what
        // Unread reports for a leftover Key.1: "never read: Notes is given itself".
        if (const IniKey* pKey = Find(key, key + " (or " + key + ".1, " + key + ".2 and on)")) {
            m_numbered[FoldedName(pszKey)] = "is given itself";
            return Fits(*pKey, pKey->value, room) ? pKey->value : std::string();
        }
        std::vector<const IniKey*> keys = FindNumbered(pszKey);
        std::string text;
        for (size_t i = 0; i < keys.size(); ++i)
            text += (i ? "\n" : "") + keys[i]->value;
        // With a single numbered key the text is just its value, so the plain message is right.
        // From two keys on, the limit applies to the joined text: values of 3 and 4 bytes take 3 +
        // 1 + 4 = 8 bytes. The message stands at the first key and names the last.
        if (keys.size() < 2)
            return keys.empty() || Fits(*keys.front(), text, room) ? text : std::string();
        std::string together = "with " + keys.back()->name + " and the line feeds between them, ";
        return Fits(*keys.front(), text, room, together) ? text : std::string();
    }

    std::vector<std::string> Numbered(const char* pszKey, Room room)
    {
        const std::string key = pszKey;
        List(key + ".1, " + key + ".2 and on");
        std::vector<std::string> texts;
        // Each text is measured by itself, as each goes to its own place. One that is too long is
        // left out, and the later ones move up.
        for (const IniKey* pKey : FindNumbered(pszKey)) {
            if (Fits(*pKey, pKey->value, room))
                texts.push_back(pKey->value);
        }
        return texts;
    }

    // A whole number from nLeast to nMost; below and above say what is
    // wrong with one outside.
    long long Number(const char* pszKey, long long nFallback, long long nLeast, long long nMost,
                     const std::string& below, const std::string& above)
    {
        const IniKey* pKey = Find(pszKey, pszKey);
        if (!pKey)
            return nFallback;
        // The fallback is returned without a range check, so it may lie outside nLeast to nMost. A
        // text that is not a number and a number out of range get different messages.
        long long n = 0;
        if (!ParseWhole(pKey->value, n)) {
            Problem(*pKey, "\"" + pKey->value + "\" is not a whole number");
            return nFallback;
        }
        if (n < nLeast || n > nMost) {
            Problem(*pKey, pKey->value + " " + (n < nLeast ? below : above));
            return nFallback;
        }
        return n;
    }

    // The cast loses nothing: Number returns either a value within the 32-bit range or the
    // fallback, which is an int32_t already.
    int32_t Signed32(const char* pszKey, int32_t nFallback)
    {
        const std::string range = "does not fit a 32-bit number (-2147483648 to 2147483647)";
        return static_cast<int32_t>(Number(pszKey, nFallback, INT32_MIN, INT32_MAX, range, range));
    }

    // Asking counts as reading: the key becomes known and listed, but its value is not checked.
    bool Has(const char* pszKey) { return Find(pszKey, pszKey) != nullptr; }

    // Goes by the number and not the spelling, so "01" and "+1" also mean yes. A missing or bad
    // value means no.
    bool Flag(const char* pszKey)
    {
        return Number(pszKey, 0, 0, 1, "is neither 0 nor 1", "is neither 0 nor 1") != 0;
    }

    // A text that must be one of the names given, or missing.
    std::string Choice(const char* pszKey, const std::vector<std::string>& names)
    {
        const IniKey* pKey = Find(pszKey, pszKey);
        if (!pKey)
            return std::string();
        std::string list;
        for (const std::string& name : names) {
            if (pKey->value == name)
                return name;
            list += (list.empty() ? "" : ", ") + name;
        }
        Problem(*pKey, "\"" + pKey->value + "\" is none of " + list);
        return std::string();
    }

    // A problem of the section as a whole, at its line (or the file's).
    void SectionProblem(const std::string& text)
    {
        const IniSection* pSection = m_file.Ini().Section(m_section);
        m_problems.push_back((pSection ? m_file.Where(*pSection) : "scenario: " + m_file.Name()) +
                             ": " + text);
    }

    // The key must come from the section being read. That section then exists in the file, which
    // is why the pointer is used without a test.
    void Problem(const IniKey& key, const std::string& text)
    {
        m_problems.push_back(m_file.Where(*m_file.Ini().Section(m_section), key) + ": " + text);
    }

    // The sections read so far, each with the keys it was asked for.
    ScenarioSectionKeys Listed() const
    {
        ScenarioSectionKeys listed;
        for (const std::string& section : m_sectionNames) {
            auto keys = m_listed.find(FoldedName(section));
            listed.emplace_back(section,
                                keys == m_listed.end() ? std::vector<std::string>() : keys->second);
        }
        return listed;
    }

    // Every section and key of the file that nothing read.
    void ReportUnread()
    {
        std::string sections;
        for (const std::string& name : m_sectionNames)
            sections += (sections.empty() ? "" : ", ") + name;
        for (const IniSection& section : m_file.Ini().Sections()) {
            auto known = m_known.find(FoldedName(section.name));
            if (known == m_known.end()) {
                m_problems.push_back(m_file.Where(section) +
                                     ": unknown section (the sections are " + sections + ")");
                continue;
            }
            for (const IniKey& key : section.keys) {
                if (!known->second.count(FoldedName(key.name)))
                    m_problems.push_back(m_file.Where(section, key) + ": " +
                                         Unread(key.name, section.name));
            }
        }
    }

private:
    // The key of the section being read; listed, it is named so in the
    // message for an unknown key.
    const IniKey* Find(const std::string& key, const std::string& listed = std::string())
    {
        // The key is noted even when the file lacks it. Known means that the program asks for the
        // name, not that the file holds it.
        m_known[FoldedName(m_section)].insert(FoldedName(key));
        if (!listed.empty())
            List(listed);
        return m_file.Ini().Key(m_section, key);
    }

    void List(const std::string& listed)
    {
        // A key can be looked up twice, as Path is through Has and then Text, but should stand in
        // the message once. A vector keeps the names in the order of reading.
        std::vector<std::string>& names = m_listed[FoldedName(m_section)];
        if (std::find(names.begin(), names.end(), listed) == names.end())
            names.push_back(listed);
    }

    std::vector<const IniKey*> FindNumbered(const std::string& key)
    {
        // The empty reason means that the numbered keys were tried. emplace leaves an existing
        // reason as it is.
        m_numbered.emplace(FoldedName(key), std::string());
        std::vector<const IniKey*> keys;
        // With Line.1, Line.2 and Line.4 in the file, the search asks for 1, 2 and 3 and returns
        // two keys. Line.4 was never looked up, so ReportUnread finds it later. The single lookups
        // pass no listed name, which keeps Line.1, Line.2 and so on from filling the list of keys.
        for (int i = 1;; ++i) {
            const IniKey* pKey = Find(key + "." + std::to_string(i));
            if (!pKey)
                return keys;
            keys.push_back(pKey);
        }
    }

    // The text fits its room; "together" says what else the text holds
    // besides the key's value.
    bool Fits(const IniKey& key, const std::string& text, Room room,
              const std::string& together = std::string())
    {
        // Strictly less, because the terminating zero needs a byte too: a room of 64 bytes takes
        // 63 bytes of text.
        if (text.size() < room.nSize)
            return true;
        Problem(key, together + std::to_string(text.size()) + " bytes, more than the " +
                         std::to_string(room.nSize - 1) + " that " + room.pszPlace + " of " +
                         std::to_string(room.nSize) + " bytes holds with its terminating zero");
        return false;
    }

    // Why nothing read the key: a numbered key after a gap, or a name
    // that the section does not have.
    std::string Unread(const std::string& key, const std::string& section) const
    {
        // For "Notes.4" the base is "Notes". When the base was never read as numbered keys, the
        // name falls through to the message for an unknown key.
        size_t nDot = key.rfind('.');
        if (nDot != std::string::npos) {
            auto numbered = m_numbered.find(FoldedName(key.substr(0, nDot)));
            if (numbered != m_numbered.end()) {
                std::string base = key.substr(0, nDot);
                if (!numbered->second.empty())
                    return "never read: " + base + " " + numbered->second;
                return "never read: the numbered keys " + base + ".1, " + base +
                       ".2 and on stop at the first one missing";
            }
        }
        std::string names;
        auto listed = m_listed.find(FoldedName(section));
        if (listed != m_listed.end()) {
            for (const std::string& name : listed->second)
                names += (names.empty() ? "" : ", ") + name;
        }
        return "unknown key (the keys of [" + section + "]: " + names + ")";
    }

    const ScenarioFile& m_file;
    std::vector<std::string>& m_problems;
    std::string m_section;
    std::vector<std::string> m_sectionNames;
    std::map<std::string, std::set<std::string>> m_known;       // folded section: folded keys
    std::map<std::string, std::vector<std::string>> m_listed;   // folded section: its keys
    std::map<std::string, std::string> m_numbered;              // folded base: why not numbered
};

// Keys are read whether or not Fails is set, so a scenario can switch the failure on and keep the
// rest of the section without unknown-key messages.
UpdateDataScenario ReadUpdateData(CheckedReader& r)
{
    r.Enter("UpdateData");
    UpdateDataScenario u;
    u.bFails = r.Flag("Fails");
    u.iVersionState = r.Signed32("VersionState", 0);
    u.displayText = r.Text("DisplayText", UpdateField(sizeof(UpdateRecord::szDisplayText)));
    u.answerField7 = r.Text("AnswerField7", UpdateField(sizeof(UpdateRecord::szAnswerField7)));
    // Notes may have several lines, so they can be given as UpgradeNotes.1, UpgradeNotes.2 and on;
    // the limit then covers them together.
    u.upgradeNotes = r.Lines("UpgradeNotes", UpdateField(sizeof(UpdateRecord::szUpgradeNotes)));
    u.upgradePath = r.Text("UpgradePath", UpdateField(sizeof(UpdateRecord::szUpgradePath)));
    u.toolArg2 = r.Text("ToolArg2", UpdateField(sizeof(UpdateRecord::szToolArg2)));
    u.toolArg3 = r.Text("ToolArg3", UpdateField(sizeof(UpdateRecord::szToolArg3)));
    u.toolArg4 = r.Text("ToolArg4", UpdateField(sizeof(UpdateRecord::szToolArg4)));
    u.toolArg5 = r.Text("ToolArg5", UpdateField(sizeof(UpdateRecord::szToolArg5)));
    u.iToolArg8 = r.Signed32("ToolArg8", 0);
    u.toolArg9 = r.Text("ToolArg9", UpdateField(sizeof(UpdateRecord::szToolArg9)));
    u.toolArg10 = r.Text("ToolArg10", UpdateField(sizeof(UpdateRecord::szToolArg10)));
    u.toolArg11 = r.Text("ToolArg11", UpdateField(sizeof(UpdateRecord::szToolArg11)));
    return u;
}

LoginScenario ReadLogin(CheckedReader& r)
{
    r.Enter("LoginInfo");
    LoginScenario l;
    l.bFails = r.Flag("Fails");
    l.field1 = r.Text("Field1", LoginField(sizeof(LoginInfo::szLoginField1)));
    l.field2 = r.Text("Field2", LoginField(sizeof(LoginInfo::szLoginField2)));
    l.field3 = r.Text("Field3", LoginField(sizeof(LoginInfo::szLoginField3)));
    l.field4 = r.Text("Field4", LoginField(sizeof(LoginInfo::szLoginField4)));
    return l;
}

CommunicationScenario ReadCommunication(CheckedReader& r)
{
    r.Enter("Communication");
    CommunicationScenario c;
    c.macAddress = r.Text("MacAddress", kMacBuffer);
    c.nFirstRequestNo = r.Signed32("FirstRequestNo", 1);
    // "Fail" is the only value accepted. A missing key means that the call works, and so does any
    // other value, which is also reported.
    c.bDoFunctionFails = r.Choice("DoFunction", {"Fail"}) == "Fail";
    c.failText = r.Text("FailText", kQueryError);
    c.bAnswersOverrun = r.Flag("AnswersOverrun");
    return c;
}

// The answer lines that the outcome makes must fit an answer item, even
// with the longest request number.
void CheckAnswerLines(CheckedReader& r, const AnswerScenario& a)
{
    const std::string number(kLongestRequestNumber, '9');
    std::vector<std::pair<const char*, std::string>> lines;
    if (a.outcome == AnswerScenario::kSuccess) {
        std::vector<std::string> fields = {"A",      number,   "3001", "Y", "0", "", a.field7,
                                           a.field8, a.field9, "",     "",  "",  "", a.notes};
        fields.resize(static_cast<size_t>(a.nFieldCount));
        lines.emplace_back("success line", JoinAnswerLine(fields));
        if (a.bPathLine)
            lines.emplace_back("path line", JoinAnswerLine({"A", number, "3001", "Y", "0", "",
                                                            a.field7, a.path}));
    } else if (a.outcome == AnswerScenario::kRefuse) {
        lines.emplace_back("refusal",
                           JoinAnswerLine({"A", number, "3001", "N", a.code, a.message}));
    }
    for (const auto& line : lines) {
        if (line.second.size() >= kAnswerItem)
            r.SectionProblem(std::string("the ") + line.first + " would take " +
                             std::to_string(line.second.size()) +
                             " bytes with the longest request number, more than the " +
                             std::to_string(kAnswerItem - 1) + " that " + kAnswerLine.pszPlace +
                             " of " + std::to_string(kAnswerItem) +
                             " bytes holds with its terminating zero");
    }
}

AnswerScenario ReadAnswer(CheckedReader& r)
{
    r.Enter("Answer3001");
    AnswerScenario a;
    std::string outcome = r.Choice("Outcome", {"Success", "Refuse", "Lines", "None"});
    // Without a usable name the outcome keeps its default, kSuccess. The names given to Choice
    // must match the table in OutcomeNamed, whose result is not looked at here.
    if (!outcome.empty())
        OutcomeNamed(outcome, a.outcome);
    a.field7 = r.Text("Field7", UpdateField(sizeof(UpdateRecord::szAnswerField7)));
    a.field8 = r.Text("Field8", UpdateField(sizeof(UpdateRecord::szAnswerField8)));
    a.field9 = r.Text("Field9", UpdateField(sizeof(UpdateRecord::szAnswerField9)));
    a.notes = r.Lines("Notes", UpdateField(sizeof(UpdateRecord::szUpgradeNotes)));
    // The lower limit of 0 matters to CheckAnswerLines, which casts the count to size_t for
    // resize: a negative one would become a huge size.
    a.nFieldCount = static_cast<int>(
        r.Number("FieldCount", 14, 0, kMostAnswerFields,
                 "is less than 0: a count of fields cannot be negative",
                 "is more than the " + std::to_string(kMostAnswerFields) +
                     " fields an answer line can carry"));
    // The field starts as true in the struct, so a missing Path has to turn it off here. The key's
    // presence decides, not its text.
    a.bPathLine = r.Has("Path");
    a.path = r.Text("Path", UpdateField(sizeof(UpdateRecord::szUpgradePath)));
    // Code and Message are first measured alone against a whole item. Together with the other
    // fields they can still be too long, which CheckAnswerLines finds.
    a.code = r.Text("Code", kAnswerLine);
    a.message = r.Text("Message", kAnswerLine);
    a.lines = r.Numbered("Line", kAnswerLine);
    CheckAnswerLines(r, a);
    return a;
}

// The tool's answers go to its own settings file (see ToolSettings.h);
// here they are only checked.
void CheckTool(CheckedReader& r)
{
    // The values read are dropped. The calls still matter: they report bad values and make the
    // keys known, without which ReportUnread would call the section unknown.
    r.Enter("Tool");
    r.Signed32("Result", 1);
    r.Text("Reason", kToolReason);
    r.Flag("Unterminated");
}

}   // namespace

bool OutcomeNamed(const std::string& name, AnswerScenario::Outcome& outcome)
{
    static const std::pair<const char*, AnswerScenario::Outcome> kNames[] = {
        {"Success", AnswerScenario::kSuccess},
        {"Refuse", AnswerScenario::kRefuse},
        {"Lines", AnswerScenario::kLines},
        {"None", AnswerScenario::kNone},
    };
    // The match is exact, and outcome is left untouched when no name fits, so a caller can set its
    // default beforehand.
    for (const auto& entry : kNames) {
        if (name == entry.first) {
            outcome = entry.second;
            return true;
        }
    }
    return false;
}

namespace {

Scenario ReadSections(CheckedReader& reader)
{
    Scenario scenario;
    scenario.update = ReadUpdateData(reader);
    scenario.login = ReadLogin(reader);
    scenario.communication = ReadCommunication(reader);
    scenario.answer3001 = ReadAnswer(reader);
    CheckTool(reader);
    return scenario;
}

}   // namespace

Scenario ReadScenario(const ScenarioFile& file, std::vector<std::string>* pProblems)
{
    std::vector<std::string> problems = file.Problems();
    CheckedReader reader(file, problems);
    Scenario scenario = ReadSections(reader);
    reader.ReportUnread();
    if (pProblems)
        *pProblems = problems;
    return scenario;
}

ScenarioSectionKeys ScenarioKeys()
{
    // Every key is looked for whatever the file holds: the embedded one will do.
    ScenarioFile embedded;
    std::vector<std::string> problems;
    CheckedReader reader(embedded, problems);
    ReadSections(reader);
    return reader.Listed();
}
