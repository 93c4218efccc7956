// The sound emitter component on the silent device: what it plays, for how
// long, and that nothing it started outlives it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace {

using audio::AudioClip;
using audio::AudioSource;
using audio::AudioSystem;

// The tests step an in-memory engine by hand, drive AudioSource components and read the outcome
// back from the engine's AudioSystem service: the history for plays that were recorded, the
// playing count and clip names for what sounds now, the effective volume for its level. No device
// is opened, so a clip's length is measured in stepped frames, not real time. The clips are flat
// mono samples, because the checks depend only on their names and lengths.
std::shared_ptr<AudioClip> clipOf(const std::string& name, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
    return std::make_shared<AudioClip>(name, 1, std::vector<float>(frames, 0.25f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    static engine::EngineOptions options() {
        return engine::EngineOptions::inMemory();
    }
    // Thirty steps make 0.5 s, the length of half; twelve make 0.2 s, the length of hit.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60.0f);
    }
    // A source on an object that is already live: fields are set after enabling.
    AudioSource& liveSource(const std::string& objectName = "Fighter") {
        auto& obj = engine.world().create(objectName);
        auto& s = obj.addComponent<AudioSource>();
        s.clip = half;
        return s;
    }
    AudioSystem& audio() { return engine.service<AudioSystem>(); }

    // GoogleTest builds a new fixture for each test, so the history starts empty and its indexes
    // can be counted from the test's own first play.
    engine::Engine engine{options()};
    std::shared_ptr<AudioClip> half = clipOf("Test/Half", 0.5);
    std::shared_ptr<AudioClip> hit = clipOf("Test/Hit", 0.2);
};

TEST_F(AudioSourceTest, PlaysItsClipForTheClipsLength) {
    auto& s = liveSource();
    s.volume = 0.6f;
    EXPECT_FALSE(s.isPlaying());
    s.play();
    // An ASSERT, because the lines below index the first entry and must not run on an empty
    // history.
    ASSERT_EQ(audio().history().size(), 1u);
    EXPECT_EQ(audio().history()[0].clip, "Test/Half");
    EXPECT_EQ(audio().history()[0].source, "Fighter");
    EXPECT_FLOAT_EQ(audio().history()[0].volume, 0.6f);
    // 29 frames are 0.483 s and 31 are 0.517 s. The checks straddle the 0.5 s end, so rounding in
    // the summed frame times cannot decide them.
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    frames(2);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClip) {
    auto& s = liveSource();
    s.play();
    frames(18);  // 0.3 s
    s.play();
    frames(18);  // 0.6 s after the first start, 0.3 s into the second
    // Without a restart the 0.5 s clip would have ended 0.1 s ago.
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(audio().playingCount(), 1u) << "the first play was stopped, not layered";
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClip) {
    auto& s = liveSource();
    s.loop = true;
    s.volume = 0.5f;
    s.play();
    s.playOneShot(hit, 0.5f);
    s.playOneShot(hit);
    EXPECT_EQ(audio().playingCount(), 3u);
    // The one-shot's scale multiplies the source's volume: 0.5 * 0.5 = 0.25. Entry 0 is the
    // looping clip.
    EXPECT_FLOAT_EQ(audio().history()[1].volume, 0.25f);
    EXPECT_FALSE(audio().history()[1].loop);
    frames(15);  // the hits are over, the loop is not
    EXPECT_EQ(audio().playingClips(), std::vector<std::string>{"Test/Half"});

    // A one-shot alone keeps the source playing.
    auto& quiet = liveSource("Corner");
    // With no clip of its own, isPlaying() can only be true because of the one-shot.
    quiet.clip = nullptr;
    quiet.playOneShot(hit);
    EXPECT_TRUE(quiet.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(quiet.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectGoesLive) {
    // The way templates build: fields first, then the object comes alive.
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        auto& obj = engine.world().create("Crowd");
        // Deactivated before the component is added, so the fields are set before the source is
        // first enabled.
        obj.setActive(false);
        auto& s = obj.addComponent<AudioSource>();
        s.clip = half;
        s.loop = true;
        s.playOnAwake = playOnAwake;
        EXPECT_FALSE(s.isPlaying());
        obj.setActive(true);
        EXPECT_EQ(s.isPlaying(), playOnAwake);
        engine.world().destroy(&obj);
        frames(1);
    }
}

TEST_F(AudioSourceTest, EverythingStopsWhenTheSourceGoesAway) {
    struct Way { const char* name; std::function<void(engine::Engine&, AudioSource&)> silence; };
    const Way ways[] = {
        {"disabled", [](engine::Engine&, AudioSource& s) { s.setEnabled(false); }},
        {"object deactivated", [](engine::Engine&, AudioSource& s) { s.gameObject().setActive(false); }},
        {"parent deactivated", [](engine::Engine&, AudioSource& s) { s.gameObject().parent()->setActive(false); }},
        {"object destroyed", [](engine::Engine& e, AudioSource& s) { e.world().destroy(&s.gameObject()); }},
        {"component destroyed", [](engine::Engine& e, AudioSource& s) { e.world().destroy(&s); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        auto& parent = engine.world().create("Ring");
        auto& obj = engine.world().create("Fighter", &parent);
        auto& s = obj.addComponent<AudioSource>();
        s.clip = half;
        // A loop cannot run out, and the 0.2 s hit outlasts the single frame stepped below, so a
        // count of zero must come from the silencing.
        s.loop = true;
        s.play();
        s.playOneShot(hit);
        ASSERT_EQ(audio().playingCount(), 2u);
        way.silence(engine, s);
        frames(1);  // destruction takes effect at the end of the frame
        EXPECT_EQ(audio().playingCount(), 0u);
        // The two destroying cases leave obj and s dangling by now, so only the parent is used
        // here. Removing it gives the next case an empty scene.
        engine.world().destroy(&parent);
        frames(1);
    }
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlay) {
    auto& s = liveSource();
    s.setEnabled(false);
    s.play();
    s.playOneShot(hit);
    EXPECT_FALSE(s.isPlaying());
    // Refused plays leave no entry at all, unlike muted ones, which are recorded as not audible.
    EXPECT_TRUE(audio().history().empty());
}

TEST_F(AudioSourceTest, MuteAndVolumeReachSoundsAlreadyPlaying) {
    auto& s = liveSource();
    s.loop = true;
    s.mute = true;
    s.play();
    EXPECT_FALSE(audio().history().back().audible);
    EXPECT_TRUE(s.isPlaying()) << "a muted source still runs";
    EXPECT_EQ(audio().effectiveVolume(s.voice()), 0.0f);

    s.mute = false;
    s.volume = 0.4f;
    // Mute and volume are plain fields; the running voice is checked after a step has had the
    // chance to pass them on.
    frames(1);
    EXPECT_FLOAT_EQ(audio().effectiveVolume(s.voice()), 0.4f);
}

TEST_F(AudioSourceTest, MusicSourcesShareTheMusicGroup) {
    auto& menu = liveSource("MenuMusic");
    menu.music = true;
    menu.loop = true;
    menu.play();
    EXPECT_TRUE(audio().history().back().music);
    auto& fight = liveSource("FightMusic");
    fight.music = true;
    fight.loop = true;
    fight.play();
    // The menu source loops, so only the second source's start can have ended it.
    EXPECT_FALSE(menu.isPlaying()) << "one piece of music at a time";
    EXPECT_TRUE(fight.isPlaying());
    audio().setMusicMuted(true);
    EXPECT_EQ(audio().effectiveVolume(fight.voice()), 0.0f);
}

}  // namespace
