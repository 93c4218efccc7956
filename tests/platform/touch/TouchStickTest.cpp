/*
 * Checks how a finger's offset from the stick's centre becomes a value on each axis: nothing
 * inside the dead zone, then a straight climb to exactly 1 at the radius, clamped beyond it.
 */
#include <gtest/gtest.h>

#include "platform/touch/TouchStick.h"

namespace {

TEST(TouchStick, ValueFromTheFingersOffset) {
    struct Case {
        glm::vec2 offset;
        glm::vec2 value;
    };
    constexpr float r = 80.0f, dead = 0.125f;
    // The dead zone works per axis: (8, -9) is 0.15 of the radius out, but neither axis reaches
    // 0.125. For 45 the sum is (0.5625 - 0.125) / 0.875 = 0.5.
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{8, -9}, {0, 0}},                     // inside the dead zone
        {{80, 0}, {1, 0}},                     // the rim: exactly full
        {{-200, 15}, {-1, (15.0f / 80 - dead) / (1 - dead)}},  // past the rim: clamped per axis
        {{45, 45}, {(45.0f / 80 - dead) / (1 - dead), (45.0f / 80 - dead) / (1 - dead)}},
        {{-120, -120}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        const glm::vec2 v = touch::stickValue(c.offset, r, dead);
        EXPECT_FLOAT_EQ(v.x, c.value.x);
        EXPECT_FLOAT_EQ(v.y, c.value.y);
    }
    EXPECT_EQ(touch::stickValue({80, 0}, r, dead).x, 1.0f) << "exactly, for code that tests == 1";
    EXPECT_EQ(touch::stickValue({50, 50}, 0.0f, dead), glm::vec2(0.0f)) << "a stick with no size reads nothing";
}

}  // namespace
