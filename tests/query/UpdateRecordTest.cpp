// The update record as the notice completes it from the login block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "query/LoginCompletion.h"
#include "tests/query/LinkedStaticModule.h"
#include "tests/support/GbkText.h"

namespace {

// Fields are addressed by number rather than by member name, so a member that moved in either
// structure would make the copy tests fail.
struct LoginCopy {
    const char* pszName;
    size_t nSourceOffset;   // in the login block
    size_t nFieldOffset;    // in the record
};
const LoginCopy kLoginCopies[] = {
    {"field 1", 0, 5012},
    {"field 2", 17, 5092},
    {"field 3", 2440, 5332},
    {"field 4", 2461, 5412},
};

char* At(UpdateRecord& record, size_t nOffset)
{
    return reinterpret_cast<char*>(&record) + nOffset;
}

TEST(UpdateRecord, StartsZeroWithAnEmptyString)
{
    auto record = NewRecord();
    const auto* p = reinterpret_cast<const unsigned char*>(record.get());
    // The loop stops short of the string member, which is an object whose bytes need not be zero;
    // its emptiness is asked of the object itself.
    for (size_t i = 0; i < offsetof(UpdateRecord, strHostText); ++i)
        ASSERT_EQ(p[i], 0u) << i;
    EXPECT_TRUE(record->strHostText.IsEmpty());
}

TEST(UpdateRecord, LoginTextsArriveCutTo79BytesFromTheirOffsets)
{
    // The lengths surround the limit: 78 and 79 fit whole, while 80 and 300 must be cut to 79.
    for (size_t nLength : {size_t(0), size_t(5), size_t(78), size_t(79), size_t(80), size_t(300)}) {
        for (const LoginCopy& c : kLoginCopies) {
            LoginInfo info;
            std::memset(&info, 0, sizeof info);
            char* pSource = reinterpret_cast<char*>(&info) + c.nSourceOffset;
            // Long texts run on into the next text's room; the copy reads
            // from the offset regardless, inside the block.
            size_t nWritten = std::min(nLength, sizeof info - c.nSourceOffset - 1);
            for (size_t i = 0; i < nWritten; ++i)
                pSource[i] = static_cast<char>('a' + i % 26);
            // Built from what was really written, since a source near the end of the block may
            // have less room than the length asks for. The "- 1" above keeps the block's last byte
            // zero, so the text always ends inside it.
            std::string expected(pSource, std::min<size_t>(nWritten, 79));

            auto record = NewRecord();
            // Filling all 80 bytes with junk proves that the copy clears the rest of the field.
            // After a 5-byte text, bytes 5 to 79 must be zero; after a cut one, just byte 79.
            std::memset(At(*record, c.nFieldOffset), 'J', 80);
            CompleteWithLoginInfo(*record, info);
            const char* pField = At(*record, c.nFieldOffset);
            EXPECT_EQ(GbkText(pField), GbkText(expected))
                << c.pszName << ", " << nLength << " bytes";
            for (size_t i = expected.size(); i < 80; ++i)
                ASSERT_EQ(pField[i], '\0') << c.pszName << " byte " << i;
        }
    }
}

TEST(UpdateRecord, TheSystemNameIsAlwaysHalverinAndNothingElseIsTouched)
{
    auto record = NewRecord();
    // A nonzero fill makes a stray zero write visible. It ends before the string member, because
    // overwriting that object would break its destructor.
    std::memset(reinterpret_cast<char*>(record.get()), 0x77, offsetof(UpdateRecord, strHostText));
    auto before = BytesOf(*record);
    LoginInfo info;
    std::memset(&info, 0, sizeof info);
    std::strcpy(info.szLoginField1, "one");
    std::strcpy(info.szLoginField2, "two");
    std::strcpy(info.szLoginField3, "three");
    std::strcpy(info.szLoginField4, "four");
    CompleteWithLoginInfo(*record, info);

    EXPECT_STREQ(record->szLoginField1, "one");
    EXPECT_STREQ(record->szLoginField2, "two");
    EXPECT_STREQ(record->szLoginField3, "three");
    EXPECT_STREQ(record->szLoginField4, "four");
    EXPECT_STREQ(record->szSystemName, "halverin");
    // Four of the ranges are the login texts, and the one at 5252 takes in the system name. A
    // change at any other byte would return its offset instead of -1.
    EXPECT_EQ(FirstDifferenceOutside(before, BytesOf(*record),
                                     {{5012, 80}, {5092, 80}, {5252, 80}, {5332, 80}, {5412, 80}}),
              -1);
}

TEST(UpdateRecord, TheNoticesPreparationFillsFromTheHostAndCompletesFromTheLogin)
{
    // This test needs a live link because the preparation asks the host for both blocks.
    // PrepareAsTheNotice does not report a failure, so the values checked below are the evidence
    // that the fill and the login completion both happened.
    LinkedStaticModule module;
    auto record = NewRecord();
    PrepareAsTheNotice(*record);
    EXPECT_EQ(record->iVersionState, 1);
    EXPECT_STREQ(record->szAnswerField7, "6.2.0.118");
    EXPECT_STREQ(record->szLoginField1, "310012345678");
    EXPECT_EQ(GbkText(record->szLoginField2), GbkText("江城营业部"));
    EXPECT_STREQ(record->szLoginField3, "8801");
    EXPECT_EQ(GbkText(record->szLoginField4), GbkText("王明"));
    EXPECT_STREQ(record->szSystemName, "halverin");
}

}   // namespace
