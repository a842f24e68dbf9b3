// The host's message-box catcher when more than one is asked for on a
// thread (its other behaviour is tested beside the tool launch).
#include <gtest/gtest.h>

#include <windows.h>

#include "host/MessageBoxCatcher.h"

namespace {

TEST(MessageBoxCatcher, ASecondOneOnTheThreadHooksNothingAndTheFirstGoesOnAnswering)
{
    MessageBoxCatcher first;
    ASSERT_TRUE(first.IsHooked());
    {
        MessageBoxCatcher second;
        EXPECT_FALSE(second.IsHooked());
        EXPECT_EQ(MessageBoxA(nullptr, "一", "", MB_OK), IDOK);
        EXPECT_TRUE(second.Boxes().empty());
    }
    EXPECT_EQ(MessageBoxA(nullptr, "二", "", MB_OK), IDOK);
    ASSERT_EQ(first.Boxes().size(), 2u);
    EXPECT_EQ(first.Boxes()[1].text, "二");
}

TEST(MessageBoxCatcher, AThreadCanHaveOneAgainOnceTheLastIsGone)
{
    { MessageBoxCatcher gone; }
    MessageBoxCatcher again;
    EXPECT_TRUE(again.IsHooked());
    EXPECT_EQ(MessageBoxA(nullptr, "三", "", MB_OK), IDOK);
    EXPECT_EQ(again.Boxes().size(), 1u);
}

}  // namespace
