/*
 * Tests PlanTakeover, which takes a frame handle, 0 meaning none, and the handles of running
 * frames, then picks the frame to keep and lists the others to close in list order. adopted is set
 * only when no handle was given and the first running frame was chosen.
 */
#include "Takeover.h"

#include <gtest/gtest.h>

using namespace kelvane;

TEST(Takeover, GivenFrameClosesTheOthers) {
    const TakeoverPlan plan = PlanTakeover(50, {40, 50, 60});
    EXPECT_EQ(plan.frame, 50u);
    EXPECT_FALSE(plan.adopted);
    EXPECT_EQ(plan.toClose, (std::vector<HandleValue>{40, 60}));
}

TEST(Takeover, WithoutHandleAdoptsTheFirstAndClosesTheRest) {
    const TakeoverPlan plan = PlanTakeover(0, {40, 50, 60});
    EXPECT_EQ(plan.frame, 40u);
    EXPECT_TRUE(plan.adopted);
    EXPECT_EQ(plan.toClose, (std::vector<HandleValue>{50, 60}));
}

TEST(Takeover, NothingRunning) {
    const TakeoverPlan none = PlanTakeover(0, {});
    EXPECT_EQ(none.frame, 0u);
    EXPECT_FALSE(none.adopted);
    // With an empty list there is nothing to close, even when a handle is given.
    EXPECT_TRUE(PlanTakeover(50, {}).toClose.empty());
}
