// The game clock's freezes: held by name, composed with each other and with
// the scale set, released only by their own holder.
#include <gtest/gtest.h>

#include "platform/engine/Time.h"

namespace {

TEST(Time, FreezesComposeAndOnlyTheirHolderReleasesThem) {
    engine::Time t;
    t.setTimeScale(0.5f);
    t.freeze("Pause");
    t.freeze("Dialog");
    t.freeze("Pause");  // held twice is held once
    EXPECT_EQ(t.timeScale(), 0.0f);
    t.setTimeScale(1.0f);  // a dialog closing the old way releases nobody
    EXPECT_EQ(t.timeScale(), 0.0f);
    t.unfreeze("Pause");
    EXPECT_EQ(t.timeScale(), 0.0f) << "the dialog still holds the game";
    EXPECT_TRUE(t.frozenBy("Dialog"));
    t.unfreeze("Dialog");
    EXPECT_FALSE(t.frozen());
    EXPECT_EQ(t.timeScale(), 1.0f);
}

TEST(Time, AFrozenClockRunsNoStepsAndNoScaledTime) {
    engine::Time t;
    t.freeze("Pause");
    EXPECT_EQ(t.advance(1.0f / 60), 0);
    EXPECT_EQ(t.deltaTime(), 0.0f);
    EXPECT_EQ(t.time(), 0.0);
    EXPECT_GT(t.unscaledTime(), 0.0);
    t.unfreeze("Pause");
    EXPECT_EQ(t.advance(1.0f / 60), 1);
}

}  // namespace
