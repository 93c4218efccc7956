// The ramps a channel takes when a sound is paused, resumed or stopped
// early: the level slides over 20 ms and never jumps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/GainRamp.h"

namespace {

using audio::kRampFrames;
using audio::rampStereo16;

constexpr std::int16_t kLevel = 20000;

std::vector<std::int16_t> steady(int frames) { return std::vector<std::int16_t>(static_cast<std::size_t>(frames) * 2, kLevel); }

// The largest change between neighbouring frames of the left channel.
int largestJump(const std::vector<std::int16_t>& s) {
    int jump = 0;
    for (std::size_t i = 2; i < s.size(); i += 2) jump = std::max(jump, std::abs(s[i] - s[i - 2]));
    return jump;
}

TEST(GainRamp, SlidesToSilenceOrFullLevelOverTwentyMillisecondsWithoutAJump) {
    struct Case {
        const char* what;
        float from, target;
        std::int16_t firstFrame, lastFrame;  // left samples at the start and the end
    };
    const Case cases[] = {
        {"a pause from full level", 1.0f, 0.0f, kLevel, 0},
        {"a resume from silence", 0.0f, 1.0f, 0, kLevel},
        {"a resume halfway down a pause", 0.5f, 1.0f, kLevel / 2, kLevel},
        {"a pause halfway up a resume", 0.5f, 0.0f, kLevel / 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = steady(kRampFrames * 2);
        const float reached = rampStereo16(s.data(), kRampFrames * 2, c.from, c.target);
        EXPECT_EQ(reached, c.target);
        EXPECT_EQ(s[0], c.firstFrame);
        EXPECT_EQ(s[s.size() - 2], c.lastFrame);
        EXPECT_EQ(s[1], s[0]);  // both sides alike
        // One ramp's step at most: 20000 over 882 frames is under 23 a frame.
        EXPECT_LE(largestJump(s), kLevel / kRampFrames + 1);
    }
    // At full level within 20 ms of a resume from silence.
    auto s = steady(kRampFrames + 1);
    rampStereo16(s.data(), kRampFrames + 1, 0.0f, 1.0f);
    EXPECT_EQ(s[2 * kRampFrames], kLevel);
}

// The device hands the ramp one short buffer at a time: carried on from one
// to the next it sounds exactly as one long buffer would.
TEST(GainRamp, CarriesOnAcrossTheDevicesBuffers) {
    auto whole = steady(kRampFrames + 300);
    rampStereo16(whole.data(), kRampFrames + 300, 1.0f, 0.0f);
    auto pieces = steady(kRampFrames + 300);
    float gain = 1.0f;
    for (int at = 0; at < kRampFrames + 300; at += 256) {
        const int n = std::min(256, kRampFrames + 300 - at);
        gain = rampStereo16(pieces.data() + 2 * at, n, gain, 0.0f);
    }
    EXPECT_EQ(pieces, whole);
    EXPECT_EQ(gain, 0.0f);
    // Silence once down, and untouched once up.
    for (std::size_t i = 2 * kRampFrames; i < whole.size(); ++i) EXPECT_EQ(whole[i], 0) << i;
    auto up = steady(64);
    const auto before = up;
    EXPECT_EQ(rampStereo16(up.data(), 64, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(up, before);
}

}  // namespace
