// A deterministic randomized run of malformed answers through the version
// query: random lengths past what an answer item holds, separators, the
// substitute byte, high bytes and missing fields. Each result is checked
// against a plain reading of the same line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "contract/DecimalText.h"
#include "host/sim/TradingServer.h"
#include "query/VersionQuery.h"
#include "tests/query/LinkedStaticModule.h"
#include "tests/support/GbkText.h"

namespace {

// The minimum counts at the end of the run are fractions of this number, so they scale along with
// it.
constexpr int kCases = 100000;
constexpr size_t kItemText = 1023;   // what the host keeps of a line

// Field n of a line as the answer format defines it, cut to nRoom bytes.
std::string ReferenceField(const std::string& line, size_t n, size_t nRoom)
{
    // Splitting comes before the substitute byte is turned into "|"; the other way round, the
    // restored separators would split the field. Cutting before or after makes no difference,
    // since one byte replaces one byte.
    std::vector<std::string> fields = SplitAnswerLine(line);
    // Testing for n below 1 also keeps `n - 1` from wrapping around, as the index is unsigned.
    if (n < 1 || n > fields.size())
        return std::string();
    std::string field = fields[n - 1].substr(0, nRoom);
    for (char& c : field)
        if (c == '\x01')
            c = '|';
    return field;
}

// The same seed gives the same answers in each run. The engine's sequence is fixed by the C++
// standard and Pick reduces it with a plain remainder, whereas the results of the library's
// distributions may differ between implementations. A change in the order or number of Pick calls
// changes all later cases.
class AnswerMaker {
public:
    explicit AnswerMaker(uint32_t nSeed) : m_rng(nSeed) {}

    std::vector<std::string> Lines()
    {
        // About one answer in ten has no line at all; the others have one to three.
        int nLines = Pick(10) == 0 ? 0 : 1 + Pick(3);
        std::vector<std::string> lines;
        for (int i = 0; i < nLines; ++i)
            lines.push_back(Line());
        return lines;
    }

private:
    // Gives 0 to n - 1; n must be positive, because the remainder by zero is undefined.
    int Pick(int n) { return static_cast<int>(m_rng() % static_cast<uint32_t>(n)); }

    std::string Line()
    {
        // Some lines start well formed, so that every path is taken.
        static const char* const kStarts[] = {
            "", "A|57|3001|Y|0||", "A|57|3001|y|", "A|57|3001|N|13304|", "A|57|3001|N|", "|||Y|"};
        std::string line = kStarts[Pick(6)];
        // A quarter of the lines aim at up to 1199 bytes, which passes the 1023 the host keeps;
        // the rest stay below 120. A start longer than the target is kept whole, and the last
        // piece may overshoot by a few bytes.
        size_t nLength = static_cast<size_t>(Pick(4) == 0 ? Pick(1200) : Pick(120));
        while (line.size() < nLength)
            line += Piece();
        return line;
    }

    std::string Piece()
    {
        // Three of twelve picks are separators, so fields stay short and many are empty. No pick
        // produces a zero byte, so a line's C string is as long as its std::string, and the
        // reference reading sees the same text as the query.
        switch (Pick(12)) {
        case 0:
        case 1:
        case 2:
            return "|";
        case 3:
            return "\x01";
        case 4:
        case 5:
            return std::string(1, static_cast<char>(0x80 + Pick(128)));
        case 6:
            return Pick(2) ? "Y" : "y";
        case 7:
            return "13304";
        case 8:
            return std::string(1, static_cast<char>('0' + Pick(10)));
        case 9:
            return Pick(2) ? " " : "-";
        default:
            return std::string(1, static_cast<char>(0x20 + Pick(95)));
        }
    }

    std::mt19937 m_rng;
};

// Each completed case adds to exactly one of the three counts.
struct Tally {
    int nAnswered = 0, nTradingHours = 0, nFailed = 0;
};

TEST(VersionQueryRandom, MalformedAnswersNeverWritePastAnythingAndAreReadAsTheFormatSays)
{
    LinkedStaticModule module;
    // A reference into the live scenario: lines assigned to it in the loop are what the next query
    // is answered with.
    AnswerScenario& answer = module.session.CurrentScenario().answer3001;
    answer.outcome = AnswerScenario::kLines;
    GuardAllocator& allocator = module.session.Allocator();
    auto record = NewRecord();
    // Prepared once and used for the whole run, so after a success the next case starts from a
    // record already holding answer texts. That is why the snapshot is taken again in each case.
    PrepareAsTheNotice(*record);

    AnswerMaker maker(20240520u);
    Tally tally;
    int nCase = 0;
    for (; nCase < kCases && !::testing::Test::HasFailure(); ++nCase) {
        answer.lines = maker.Lines();
        auto before = BytesOf(*record);
        char szError[256];
        std::memset(szError, 'J', sizeof szError);
        int nResult = QueryVersionInfo(*record, szError, sizeof szError, 2, 0);

        // The expected values are read from the line as cut by the host. A field lying across byte
        // 1023 has to be judged by what is left of it.
        std::string first = answer.lines.empty() ? "" : answer.lines[0].substr(0, kItemText);
        std::string status = ReferenceField(first, 4, 255);
        bool bSuccess = !answer.lines.empty() && (status == "Y" || status == "y");
        // Checked in each case, so a block left over or freed twice is tied to the answer that
        // caused it.
        ASSERT_TRUE(allocator.Clean()) << "case " << nCase << ": " << GbkText(first);
        // A failure leaves a terminated text, success an untouched buffer.
        ASSERT_EQ(EndsWithin(szError, sizeof szError), nResult != 0) << "case " << nCase;
        ASSERT_TRUE(
            EndsWithin(record->szAnswerField7, 64) && EndsWithin(record->szAnswerField8, 64) &&
            EndsWithin(record->szAnswerField9, 64) && EndsWithin(record->szUpgradeNotes, 1024) &&
            EndsWithin(record->szUpgradePath, 260))
            << "case " << nCase;

        if (answer.lines.empty()) {
            ASSERT_EQ(nResult, -1) << "case " << nCase;
            ASSERT_EQ(GbkText(szError), GbkText("请求命令发生异常错误！"));
            ++tally.nFailed;
        } else if (bSuccess) {
            ASSERT_EQ(nResult, 0) << "case " << nCase << ": " << GbkText(first);
            // The upgrade path is field 8 of the second line, while the other four texts come from
            // the first. With a single line the reference is empty, so the query must still
            // succeed and leave the path empty. The lengths are each field's width less its
            // terminator: 63 of 64, 1023 of 1024, 259 of 260.
            std::string second = answer.lines.size() > 1 ? answer.lines[1].substr(0, kItemText)
                                                         : "";
            ASSERT_EQ(GbkText(record->szAnswerField7), GbkText(ReferenceField(first, 7, 63)))
                << "case " << nCase;
            ASSERT_EQ(GbkText(record->szAnswerField8), GbkText(ReferenceField(first, 8, 63)))
                << "case " << nCase;
            ASSERT_EQ(GbkText(record->szAnswerField9), GbkText(ReferenceField(first, 9, 63)))
                << "case " << nCase;
            ASSERT_EQ(GbkText(record->szUpgradeNotes), GbkText(ReferenceField(first, 14, 1023)))
                << "case " << nCase;
            ASSERT_EQ(GbkText(record->szUpgradePath), GbkText(ReferenceField(second, 8, 259)))
                << "case " << nCase;
            ++tally.nAnswered;
        } else {
            // The number in field 5 separates two kinds of failure: "A|57|3001|N|13304|" gives -2,
            // and the same line with another number there gives -1.
            bool bTradingHours = ParseDecimal(ReferenceField(first, 5, 19).c_str()) == 13304;
            ASSERT_EQ(nResult, bTradingHours ? -2 : -1)
                << "case " << nCase << ": " << GbkText(first);
            ASSERT_EQ(GbkText(szError), GbkText(ReferenceField(first, 6, 255))) << "case " << nCase;
            ++(bTradingHours ? tally.nTradingHours : tally.nFailed);
        }
        if (nResult != 0) {
            // Texts of a refused answer must not reach the record, even when the line carried
            // them. The comparison covers the raw bytes of the whole structure.
            ASSERT_TRUE(BytesOf(*record) == before) << "case " << nCase;
        }
    }
    std::printf("randomized answers: %d cases run (%d answered, %d trading hours, %d other "
                "failures), %d blocks allocated and freed\n",
                nCase, tally.nAnswered, tally.nTradingHours, tally.nFailed,
                allocator.Counts().nAllocations);
    EXPECT_EQ(nCase, kCases);
    // Every path was taken many times.
    EXPECT_GT(tally.nAnswered, kCases / 20);
    // With 100000 cases the floors are 5000 answered, 2000 outside trading hours and 5000 other
    // failures. They guard against a change in the generator that would let the run pass while
    // hardly touching one of the paths.
    EXPECT_GT(tally.nTradingHours, kCases / 50);
    EXPECT_GT(tally.nFailed, kCases / 20);
}

}   // namespace
