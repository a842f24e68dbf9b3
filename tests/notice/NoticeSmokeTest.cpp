#include "tests/notice/NoticeFixture.h"

namespace {

TEST_F(NoticeFixture, DefaultScenarioShowsTheNotes)
{
    StartHost();
    OpenNotice();
    EXPECT_TRUE(IsWindowVisible(Notice()));
    EXPECT_TRUE(StartButtonEnabled());
    EXPECT_GE(ListRows().size(), 2u);
}

}   // namespace
