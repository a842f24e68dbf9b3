// The host reference page against the contract. Each layout table of
// docs/host-reference.md (offset, width, type and field of every member, in
// order, and the size in its heading) against offsetof and sizeof of the
// contract's record; every record with asserted offsets has its one table;
// every relative link of the page leads to a file of the tree. The test runs
// in the source tree, where it reads the page and the headers.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/FileBytes.h"
#include "tests/docs/ContractLayouts.h"
#include "tests/docs/MarkdownTables.h"
#include "tests/docs/ReferencePage.h"

namespace {

constexpr const char* kPagePath = "docs\\host-reference.md";
constexpr const char* kPageFolder = "docs\\";
constexpr const char* kContractFolder = "contract\\";

class HostReferencePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(page.Read(kPagePath)) << "no page " << kPagePath << " in " << CurrentFolder();
    }

    ReferencePage page;
};

TEST_F(HostReferencePage, EachLayoutTableListsItsRecordsMembersAsTheCompilerLaysThemOut)
{
    ASSERT_FALSE(page.LayoutTables().empty());
    for (const LayoutTable& table : page.LayoutTables()) {
        SCOPED_TRACE("page line " + std::to_string(table.nLine) + ": " + table.heading);
        const RecordLayout* pLayout = FindContractLayout(table.record);
        if (!pLayout) {
            ADD_FAILURE() << "the table names no record of the contract";
            continue;
        }
        EXPECT_EQ(table.sizeText, std::to_string(pLayout->nSize)) << "the size in the heading";
        const std::vector<MemberLayout>& members = pLayout->members;
        size_t nRows = std::max(table.rows.size(), members.size());
        for (size_t i = 0; i < nRows; ++i) {
            if (i >= members.size()) {
                ADD_FAILURE() << table.record << " has only " << members.size()
                              << " members, the page lists " << table.rows[i].field << " besides";
                break;
            }
            if (i >= table.rows.size()) {
                ADD_FAILURE() << "the page lists " << table.rows.size() << " of the "
                              << members.size() << " members of " << table.record
                              << " (the next is " << members[i].name << ")";
                break;
            }
            const LayoutRow& row = table.rows[i];
            const MemberLayout& member = members[i];
            SCOPED_TRACE("page line " + std::to_string(row.nLine));
            if (row.field != member.name) {
                ADD_FAILURE() << "row " << i + 1 << " is " << row.field << ", the record has "
                              << member.name;
                continue;
            }
            EXPECT_EQ(row.offset, std::to_string(member.nOffset)) << member.name << "'s offset";
            EXPECT_EQ(row.width, std::to_string(member.nWidth)) << member.name << "'s width";
            EXPECT_EQ(row.type, member.type) << member.name << "'s type";
        }
    }
}

TEST_F(HostReferencePage, EveryRecordOfTheContractHasExactlyOneTable)
{
    for (const RecordLayout& layout : ContractLayouts()) {
        long nTables = std::count_if(page.LayoutTables().begin(), page.LayoutTables().end(),
                                     [&](const LayoutTable& t) { return t.record == layout.name; });
        EXPECT_EQ(nTables, 1) << "tables for " << layout.name;
    }
}

TEST_F(HostReferencePage, EveryRelativeLinkLeadsToAFileOfTheTree)
{
    ASSERT_FALSE(page.RelativeLinks().empty());
    for (const std::string& link : page.RelativeLinks()) {
        std::string path = kPageFolder + link;
        EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES)
            << "the link " << link << " leads to no file";
    }
}

// The lists of ContractLayouts.cpp are whole: the members of each record
// follow one another without a gap up to its size, so a member that a
// header gains, and the list lacks, shows as a hole or a wrong size.
TEST(ContractLayouts, MembersFillEachRecordWithoutGaps)
{
    for (const RecordLayout& layout : ContractLayouts()) {
        size_t nEnd = 0;
        for (const MemberLayout& member : layout.members) {
            EXPECT_EQ(member.nOffset, nEnd) << layout.name << "." << member.name;
            nEnd = member.nOffset + member.nWidth;
        }
        EXPECT_EQ(nEnd, layout.nSize) << layout.name;
    }
}

// Each fixed-layout record of the contract asserts its offsets in its header
// ("static_assert(offsetof(Record, ..."): every record so named is listed.
TEST(ContractLayouts, EveryRecordWhoseHeaderAssertsItsOffsetsIsListed)
{
    static const char kAssert[] = "static_assert(offsetof(";
    std::vector<std::string> asserted;
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA((std::string(kContractFolder) + "*.h").c_str(), &found);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE)
        << "no headers in " << kContractFolder << " of " << CurrentFolder();
    do {
        std::string text;
        ASSERT_TRUE(ReadFileBytes(kContractFolder + std::string(found.cFileName), &text));
        for (size_t n = text.find(kAssert); n != std::string::npos; n = text.find(kAssert, n + 1)) {
            size_t nName = n + sizeof kAssert - 1;
            std::string record = text.substr(nName, text.find(',', nName) - nName);
            if (std::find(asserted.begin(), asserted.end(), record) == asserted.end())
                asserted.push_back(record);
        }
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);

    EXPECT_EQ(asserted.size(), ContractLayouts().size());
    for (const std::string& record : asserted)
        EXPECT_NE(FindContractLayout(record), nullptr) << record << " is not listed";
}

}   // namespace
