// The sound worker that makes the game's clips while it starts up: the main
// thread never waits for it. A clip asked for early is handed out at once,
// silent, and filled in when made; what was played on it sounds from then,
// for its whole length.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace {

namespace fs = std::filesystem;
using audio::AudioClip;

class ClipWorker : public ::testing::Test {
protected:
    ClipWorker() {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ClipWorker() override {
        engine_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    engine::Engine& start() {
        engine::EngineOptions o = engine::EngineOptions::inMemory();
        o.inMemoryPrefs = false;
        o.dataDir = dir_;
        engine_ = std::make_unique<engine::Engine>(o);
        audio::registerClips(*engine_);
        audio::makeClipsInBackground(*engine_);
        return *engine_;
    }
    std::shared_ptr<AudioClip> load(const std::string& path) { return engine_->resources().load<AudioClip>(path); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->step(1.0f / 60.0f);
    }
    // Frames until the clip is filled in, giving the worker real time between them.
    bool frameUntilReady(const AudioClip& clip) {
        for (int i = 0; i < 6000 && !clip.ready(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            frames(1);
        }
        return clip.ready();
    }

    const fs::path dir_ = fs::temp_directory_path() / ("ironring-clipworker-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ClipWorker, AClipAskedForEarlyIsHandedOutAtOnceAndSoundsOnceMade) {
    engine::Engine& e = start();
    auto& sound = e.service<audio::AudioSystem>();
    // The last clip of the worker's list, asked for before it can have got there.
    auto whoosh = load("Sounds/Whoosh");
    ASSERT_NE(whoosh, nullptr);
    ASSERT_FALSE(whoosh->ready());
    EXPECT_EQ(whoosh->frames(), 0u);
    EXPECT_FALSE(audio::clipReady(e, "Sounds/Whoosh"));

    const auto voice = sound.play(whoosh);
    ASSERT_EQ(sound.history().size(), 1u);
    EXPECT_EQ(sound.history()[0].clip, "Sounds/Whoosh");
    EXPECT_TRUE(sound.isPlaying(voice)) << "a voice waiting for its clip counts as playing";

    ASSERT_TRUE(frameUntilReady(*whoosh));
    EXPECT_TRUE(audio::clipReady(e, "Sounds/Whoosh"));
    EXPECT_EQ(load("Sounds/Whoosh"), whoosh) << "the same clip, filled in";
    EXPECT_GT(whoosh->frames(), 0u);
    EXPECT_EQ(whoosh->name(), "Sounds/Whoosh");
    // Asked for, so made ahead of the clips before it in the list.
    EXPECT_FALSE(audio::clipReady(e, "Sounds/Heartbeat"));

    // From its arrival it plays its whole length, on the game's clock.
    const int length = static_cast<int>(whoosh->duration() * 60.0);
    frames(length - 2);
    EXPECT_TRUE(sound.isPlaying(voice));
    frames(4);
    EXPECT_FALSE(sound.isPlaying(voice));
}

TEST_F(ClipWorker, ASpoiltKeptCopyIsToldOfInTheLogWhetherTakenEarlyOrLate) {
    for (const auto& r : audio::clipRecipes()) {
        if (!r.cached) continue;
        std::ofstream(dir_ / audio::cacheFileName(r), std::ios::binary) << "RIFF, but nothing after";
    }
    engine::Engine& e = start();
    auto music = load("Music/Menu");  // before it is made
    ASSERT_TRUE(frameUntilReady(*music));
    EXPECT_TRUE(e.log().contains("The kept copy of Music/Menu is unusable"));
    EXPECT_FALSE(e.log().contains("Sounds/Cheer"));

    // Not asked for until the worker has made it: told of when it is taken.
    for (int i = 0; i < 6000 && !audio::clipReady(e, "Sounds/Cheer"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frames(1);
    }
    ASSERT_TRUE(load("Sounds/Cheer")->ready());
    EXPECT_TRUE(e.log().contains("The kept copy of Sounds/Cheer is unusable"));
    // Made again and kept: the next start reads it back.
    for (const auto& r : audio::clipRecipes())
        if (std::string(r.path) == "Music/Menu") {
            EXPECT_GT(fs::file_size(dir_ / audio::cacheFileName(r)), 1000u);
        }
}

// The menu theme is most of a minute of stereo: its 16-bit copy for the
// device is made on the worker too, so the main thread converts nothing
// when the theme first plays, whether it was taken before or after it was made.
TEST_F(ClipWorker, TheDeviceCopyOfAClipIsMadeOnTheWorker) {
    engine::Engine& e = start();
    auto music = load("Music/Menu");
    ASSERT_TRUE(frameUntilReady(*music));
    ASSERT_NE(music->deviceSamples(), nullptr);
    EXPECT_EQ(music->deviceSamples()->size(), music->frames() * 2);
    for (int i = 0; i < 6000 && !audio::clipReady(e, "Sounds/Click"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frames(1);
    }
    auto click = load("Sounds/Click");
    ASSERT_TRUE(click->ready());
    ASSERT_NE(click->deviceSamples(), nullptr);
    // Mono clips come out on both sides, at the same level.
    const auto& d = *click->deviceSamples();
    for (std::size_t f = 0; f < click->frames(); f += 97) {
        ASSERT_EQ(d[f * 2], d[f * 2 + 1]);
        EXPECT_NEAR(d[f * 2], click->sample(f, 0) * 32767.0f, 1.0f);
    }

    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    auto& sound = e.service<audio::AudioSystem>();
    if (!sound.openDevice()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    sound.playMusic(music);
    sound.play(click);
    EXPECT_EQ(sound.mainThreadConversions(), 0u);
    // A clip made on the spot, not by the worker, is converted when first played.
    sound.play(std::make_shared<AudioClip>("Test/Made", 1, std::vector<float>(4410, 0.25f)));
    EXPECT_EQ(sound.mainThreadConversions(), 1u);
    sound.closeDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
