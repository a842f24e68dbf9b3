#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "afx/String.h"
#include "tests/support/GbkText.h"

namespace {

TEST(String, IsOnePointerAndOwnsNothingWhenEmpty)
{
    static_assert(sizeof(CString) == 4, "one pointer on this platform");
    // Zero-filled storage that is then constructed, as in a static record.
    alignas(CString) unsigned char storage[sizeof(CString)] = {};
    CString* p = new (storage) CString;
    EXPECT_TRUE(p->IsEmpty());
    EXPECT_EQ(p->GetLength(), 0);
    EXPECT_STREQ(p->GetString(), "");
    // Placement new has no matching delete, so the destructor is called by hand.
    p->~CString();
}

TEST(String, CopiesAssignsAndAppends)
{
    CString a("交易");
    CString b(a);
    EXPECT_EQ(b.GetLength(), 4);
    EXPECT_NE(a.GetString(), b.GetString());   // independent buffers
    b += "时间";
    EXPECT_EQ(GbkText(b), GbkText("交易时间"));
    EXPECT_EQ(GbkText(a), GbkText("交易"));
    b = b.GetString() + 2;   // assignment from its own buffer
    EXPECT_EQ(GbkText(b), GbkText("易时间"));
    b += b.GetString();   // appending its own text
    EXPECT_EQ(GbkText(b), GbkText("易时间易时间"));
    a = static_cast<const char*>(nullptr);
    EXPECT_TRUE(a.IsEmpty());
    a = b;
    EXPECT_TRUE(a == "易时间易时间");
    b.Empty();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_FALSE(a.IsEmpty());
}

TEST(String, FormatsAndLendsItsBuffer)
{
    CString s;
    s.Format("%s\\%s", "C:\\dir", "Brenmoor.dll");
    EXPECT_STREQ(s, "C:\\dir\\Brenmoor.dll");
    std::string big(5000, 'q');
    s.Format("%s!", big.c_str());
    EXPECT_EQ(s.GetLength(), 5001);

    char* p = s.GetBuffer(10);
    std::strcpy(p, "short");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 5);
    p = s.GetBuffer(100);
    std::memset(p, 'w', 100);
    // No terminator was written, so the length is given; without an argument, as above,
    // ReleaseBuffer measures up to the terminator.
    s.ReleaseBuffer(7);
    EXPECT_STREQ(s, "wwwwwww");
}

}   // namespace
