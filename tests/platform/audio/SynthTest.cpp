// The synthesized sound library: every clip is real sound at a sane level,
// clean at its edges, seamless where it loops, and the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/Clips.h"
#include "platform/audio/Synth.h"
#include "platform/engine/Resources.h"

namespace {

using audio::AudioClip;

// Synthesis is the slow part; make each clip once for the whole suite.
class SynthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        clips_ = new std::map<std::string, AudioClip>;
        for (const auto& recipe : audio::clipRecipes()) clips_->emplace(recipe.path, recipe.make());
    }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }
    static const AudioClip& clip(const std::string& path) { return clips_->at(path); }
    static std::map<std::string, AudioClip>* clips_;
};
std::map<std::string, AudioClip>* SynthTest::clips_ = nullptr;

float peak(const AudioClip& c) {
    float p = 0.0f;
    for (float s : c.samples()) p = std::max(p, std::fabs(s));
    return p;
}

double rms(const AudioClip& c) {
    double sum = 0.0;
    for (float s : c.samples()) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, c.samples().size())));
}

double rmsOf(const AudioClip& c, int channel, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t f = from; f < from + count; ++f) sum += std::pow(c.sample(f, channel), 2.0);
    return std::sqrt(sum / static_cast<double>(count));
}

TEST_F(SynthTest, EveryClipIsAudibleFiniteAndWithinFullScale) {
    for (const auto& recipe : audio::clipRecipes()) {
        SCOPED_TRACE(recipe.path);
        const AudioClip& c = clip(recipe.path);
        EXPECT_EQ(c.name(), recipe.path);
        EXPECT_GT(c.frames(), 0u);
        for (float s : c.samples()) ASSERT_TRUE(std::isfinite(s));
        EXPECT_LE(peak(c), 1.0f);
        EXPECT_GE(peak(c), 0.3f) << "levelled far too low";
        EXPECT_GT(rms(c), 0.02) << "next to silent";
    }
}

TEST_F(SynthTest, DurationsSuitTheirUse) {
    struct Case { const char* path; double min, max; };
    const Case cases[] = {
        {"Sounds/Bell", 2.0, 4.0},      {"Sounds/Punch", 0.1, 0.5},     {"Sounds/Kick", 0.2, 0.8},
        {"Sounds/Crowd", 3.5, 4.5},     {"Sounds/Cheer", 2.0, 5.0},     {"Sounds/Heartbeat", 0.5, 0.86},
        {"Sounds/CryHurt", 0.15, 0.6},  {"Sounds/CryShout", 0.2, 0.7},  {"Sounds/CryKO", 0.5, 1.5},
        {"Sounds/Whoosh", 0.2, 0.6},    {"Sounds/Click", 0.01, 0.1},    {"Music/Menu", 8.0, 16.0},
        {"Sounds/Block", 0.08, 0.4},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        EXPECT_GE(clip(k.path).duration(), k.min);
        EXPECT_LE(clip(k.path).duration(), k.max);
    }
    // A kick is a bigger, longer hit than a punch.
    EXPECT_GT(clip("Sounds/Kick").duration(), clip("Sounds/Punch").duration());
}

TEST_F(SynthTest, OneShotsStartAndEndOnSilence) {
    // A jump from or to a non-zero sample is heard as a click.
    for (const auto& recipe : audio::clipRecipes()) {
        if (recipe.loops) continue;
        SCOPED_TRACE(recipe.path);
        const AudioClip& c = clip(recipe.path);
        for (int ch = 0; ch < c.channels(); ++ch) {
            EXPECT_LT(std::fabs(c.sample(0, ch)), 0.01f);
            EXPECT_LT(std::fabs(c.sample(c.frames() - 1, ch)), 0.01f);
            EXPECT_LT(std::fabs(c.sample(1, ch)), 0.05f) << "attack too abrupt";
        }
    }
}

TEST_F(SynthTest, LoopsWrapWithoutASeam) {
    // Played back to back, the step from the last frame to the first must look
    // like any other step around it, and the level must not jump either.
    constexpr std::size_t kWindow = AudioClip::kSampleRate / 100;  // 10 ms
    for (const auto& recipe : audio::clipRecipes()) {
        if (!recipe.loops) continue;
        SCOPED_TRACE(recipe.path);
        const AudioClip& c = clip(recipe.path);
        const std::size_t n = c.frames();
        ASSERT_GT(n, 2 * kWindow);
        for (int ch = 0; ch < c.channels(); ++ch) {
            float localStep = 0.0f;
            for (std::size_t f = 0; f + 1 < kWindow; ++f)
                localStep = std::max({localStep, std::fabs(c.sample(f + 1, ch) - c.sample(f, ch)),
                                      std::fabs(c.sample(n - f - 1, ch) - c.sample(n - f - 2, ch))});
            const float seam = std::fabs(c.sample(0, ch) - c.sample(n - 1, ch));
            EXPECT_LE(seam, 1.5f * localStep + 1e-3f) << "channel " << ch;
        }
    }
    // The ambience is a continuous bed: the level on both sides of the loop point matches.
    const AudioClip& crowd = clip("Sounds/Crowd");
    constexpr std::size_t kLevelWindow = AudioClip::kSampleRate / 20;
    for (int ch = 0; ch < crowd.channels(); ++ch) {
        const double end = rmsOf(crowd, ch, crowd.frames() - kLevelWindow, kLevelWindow);
        const double start = rmsOf(crowd, ch, 0, kLevelWindow);
        EXPECT_NEAR(end / start, 1.0, 0.5) << "channel " << ch;
    }
}

TEST_F(SynthTest, MusicLoopIsAWholeNumberOfBeats) {
    // The loop restarts on the downbeat only if it holds whole bars.
    constexpr std::size_t kBeat = 21000;  // 126 BPM
    EXPECT_EQ(clip("Music/Menu").frames() % (4 * kBeat), 0u);
    EXPECT_EQ(clip("Music/Menu").channels(), 2);
}

TEST_F(SynthTest, SynthesisIsDeterministic) {
    // Noise comes from fixed seeds, so the same recipe gives the same samples;
    // checked on quick recipes that draw on every kind of randomness.
    for (const char* path : {"Sounds/Punch", "Sounds/Whoosh", "Sounds/CryKO"}) {
        SCOPED_TRACE(path);
        for (const auto& recipe : audio::clipRecipes()) {
            if (recipe.path != std::string(path)) continue;
            EXPECT_EQ(recipe.make().samples(), clip(path).samples());
        }
    }
}

TEST(ClipLibrary, RegistersEveryGameSoundByPath) {
    engine::Resources resources;
    audio::registerClips(resources);
    const char* paths[] = {"Sounds/Bell",    "Sounds/Punch",   "Sounds/Kick",      "Sounds/Crowd",
                           "Sounds/Cheer",   "Sounds/Heartbeat", "Sounds/CryHurt", "Sounds/CryShout",
                           "Sounds/CryKO",   "Sounds/Whoosh",  "Sounds/Click",     "Music/Menu",
                           "Sounds/Block"};
    for (const char* path : paths) EXPECT_TRUE(resources.has<AudioClip>(path)) << path;
    EXPECT_EQ(resources.paths<AudioClip>().size(), std::size(paths));

    auto bell = resources.load<AudioClip>("Sounds/Bell");
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(bell->name(), "Sounds/Bell");
    EXPECT_EQ(resources.load<AudioClip>("Sounds/Bell"), bell) << "built once, then cached";
    EXPECT_EQ(resources.load<AudioClip>("Sounds/Trumpet"), nullptr);
}

}  // namespace

namespace {

// Level in 10 ms windows, relative to the loudest window.
std::vector<double> envelope(const AudioClip& c, double window) {
    const std::size_t n = static_cast<std::size_t>(window * AudioClip::kSampleRate);
    std::vector<double> e;
    for (std::size_t f = 0; f + n <= c.frames(); f += n) e.push_back(rmsOf(c, 0, f, n));
    const double top = *std::max_element(e.begin(), e.end());
    for (double& v : e) v /= top;
    return e;
}

TEST_F(SynthTest, TheHeartbeatIsALubDubPairAtARacingPulse) {
    const AudioClip& beat = clip("Sounds/Heartbeat");
    const double bpm = 60.0 / beat.duration();
    EXPECT_GE(bpm, 70.0);
    EXPECT_LE(bpm, 120.0);
    // Two onsets per beat, close together, then a longer rest into the next.
    const auto e = envelope(beat, 0.01);
    std::vector<double> onsets;
    for (std::size_t i = 1; i < e.size(); ++i)
        if (e[i] >= 0.3 && e[i - 1] < 0.3) onsets.push_back(0.01 * static_cast<double>(i));
    ASSERT_EQ(onsets.size(), 2u);
    const double lubToDub = onsets[1] - onsets[0];
    EXPECT_GE(lubToDub, 0.15);
    EXPECT_LT(lubToDub, beat.duration() - lubToDub) << "the rest is longer than the pair";
}

TEST_F(SynthTest, TheBellRingsOnForSecondsAndDiesBeforeItsEnd) {
    const auto e = envelope(clip("Sounds/Bell"), 0.05);
    auto dbAt = [&](double t) { return 20.0 * std::log10(e[static_cast<std::size_t>(t / 0.05)] + 1e-9); };
    EXPECT_GT(dbAt(1.0), -24.0) << "a tick, not a ring";
    EXPECT_LT(dbAt(1.0), -6.0) << "hardly decays";
    EXPECT_LT(dbAt(clip("Sounds/Bell").duration() - 0.5), -35.0) << "cut off while still ringing";
}

TEST_F(SynthTest, TheCrowdSwellsSlowlyWithoutGaps) {
    // Half-second levels move (a live crowd) but never drop out (a loop of
    // separate voices would).
    const auto e = envelope(clip("Sounds/Crowd"), 0.5);
    const double low = *std::min_element(e.begin(), e.end());
    EXPECT_GT(low, 0.4);
    EXPECT_LT(low, 0.95);
}

TEST_F(SynthTest, TheCheerRisesAndFallsAway) {
    const auto e = envelope(clip("Sounds/Cheer"), 0.25);
    const auto top = std::max_element(e.begin(), e.end()) - e.begin();
    EXPECT_LT(e.front(), 0.5);
    EXPECT_LT(e.back(), 0.2);
    EXPECT_GT(top, 1);
    EXPECT_LT(static_cast<std::size_t>(top), e.size() - 2);
}

}  // namespace
