// The audio service on its silent device (what every headless run uses) and,
// where SDL's dummy driver is available, on a real mixer device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace {

using audio::AudioClip;
using audio::AudioSystem;
using audio::VoiceOptions;

std::shared_ptr<AudioClip> tone(const std::string& name, double seconds, int channels = 1) {
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
    return std::make_shared<AudioClip>(name, channels, std::move(samples));
}

class AudioSystemTest : public ::testing::Test {
protected:
    static engine::EngineOptions options() {
        return engine::EngineOptions::inMemory();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60.0f);
    }
    engine::Engine engine{options()};
    AudioSystem& audio = engine.service<AudioSystem>();
    std::shared_ptr<AudioClip> half = tone("Test/Half", 0.5);
};

TEST_F(AudioSystemTest, RecordsEveryPlayWithItsSettings) {
    frames(30);
    VoiceOptions o;
    o.volume = 0.7f;
    o.source = "Ring";
    audio.play(half, o);
    audio.playMusic(tone("Test/Theme", 2.0), 0.5f);

    ASSERT_EQ(audio.history().size(), 2u);
    const auto& hit = audio.history()[0];
    EXPECT_EQ(hit.clip, "Test/Half");
    EXPECT_EQ(hit.source, "Ring");
    EXPECT_NEAR(hit.time, engine.time().unscaledTime(), 1e-9);
    EXPECT_NEAR(hit.time, 0.5, 1e-3);
    EXPECT_FALSE(hit.loop);
    EXPECT_FLOAT_EQ(hit.volume, 0.7f);
    EXPECT_FALSE(hit.music);
    EXPECT_TRUE(hit.audible);
    const auto& theme = audio.history()[1];
    EXPECT_EQ(theme.clip, "Test/Theme");
    EXPECT_TRUE(theme.loop);
    EXPECT_TRUE(theme.music);
    EXPECT_EQ(theme.source, "");

    EXPECT_EQ(audio.play(nullptr), 0u) << "no clip, nothing to play";
    EXPECT_EQ(audio.history().size(), 2u);
}

TEST_F(AudioSystemTest, AVoicePlaysForExactlyItsClipsLengthOnUnscaledTime) {
    // The pause menu stops the game clock; sounds already started still finish.
    engine.time().setTimeScale(0.0f);
    const auto voice = audio.play(half);
    frames(29);  // 0.483 s
    EXPECT_TRUE(audio.isPlaying(voice));
    EXPECT_TRUE(audio.isClipPlaying("Test/Half"));
    EXPECT_EQ(audio.playingClips(), std::vector<std::string>{"Test/Half"});
    frames(2);   // 0.517 s
    EXPECT_FALSE(audio.isPlaying(voice));
    EXPECT_FALSE(audio.isClipPlaying("Test/Half"));
    EXPECT_EQ(audio.playingCount(), 0u);
}

TEST_F(AudioSystemTest, LoopsPlayUntilStopped) {
    VoiceOptions o;
    o.loop = true;
    const auto voice = audio.play(half, o);
    frames(600);
    EXPECT_TRUE(audio.isPlaying(voice));
    audio.stop(voice);
    EXPECT_FALSE(audio.isPlaying(voice));
    audio.stop(voice);  // stopping twice is harmless
    audio.stop(12345);
}

TEST_F(AudioSystemTest, MutingSilencesButLetsSoundsRunOn) {
    // Documented choice: muted plays are recorded (audible = false) and keep
    // their timing, so turning sound back on brings back what is still going.
    VoiceOptions o;
    o.loop = true;
    audio.setMuted(true);
    const auto crowd = audio.play(half, o);
    EXPECT_FALSE(audio.history().back().audible);
    EXPECT_TRUE(audio.isPlaying(crowd));
    EXPECT_EQ(audio.effectiveVolume(crowd), 0.0f);
    audio.setMuted(false);
    EXPECT_FLOAT_EQ(audio.effectiveVolume(crowd), 1.0f);

    // The music switch leaves effects alone, and the reverse.
    const auto music = audio.playMusic(tone("Test/Theme", 2.0));
    audio.setMusicMuted(true);
    EXPECT_EQ(audio.effectiveVolume(music), 0.0f);
    EXPECT_FLOAT_EQ(audio.effectiveVolume(crowd), 1.0f);
    audio.play(half);
    EXPECT_TRUE(audio.history().back().audible);
    audio.playMusic(tone("Test/Other", 2.0));
    EXPECT_FALSE(audio.history().back().audible);
}

TEST_F(AudioSystemTest, VolumesMultiply) {
    VoiceOptions o;
    o.volume = 0.5f;
    const auto hit = audio.play(half, o);
    const auto music = audio.playMusic(tone("Test/Theme", 2.0), 0.8f);
    audio.setMasterVolume(0.5f);
    audio.setMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.effectiveVolume(hit), 0.25f);
    EXPECT_FLOAT_EQ(audio.effectiveVolume(music), 0.2f);
    audio.setVolume(hit, 3.0f);  // clamped to full
    EXPECT_FLOAT_EQ(audio.effectiveVolume(hit), 0.5f);
    audio.setMasterVolume(-1.0f);
    EXPECT_EQ(audio.masterVolume(), 0.0f);
}

TEST_F(AudioSystemTest, NewMusicReplacesTheOld) {
    const auto menu = audio.playMusic(tone("Test/Menu", 2.0));
    const auto fight = audio.playMusic(tone("Test/Fight", 2.0));
    EXPECT_FALSE(audio.isPlaying(menu));
    EXPECT_TRUE(audio.isPlaying(fight));
    EXPECT_EQ(audio.musicVoice(), fight);
    audio.play(half);  // effects never touch the music
    EXPECT_TRUE(audio.isPlaying(fight));
    audio.stopMusic();
    EXPECT_FALSE(audio.isPlaying(fight));
    EXPECT_EQ(audio.musicVoice(), 0u);
}

TEST_F(AudioSystemTest, PausedVoicesHoldTheirPlace) {
    const auto voice = audio.play(half);
    frames(15);  // 0.25 s in
    audio.pause(voice);
    frames(120);
    EXPECT_FALSE(audio.isPlaying(voice));
    EXPECT_TRUE(audio.isPaused(voice));
    audio.resume(voice);
    frames(14);  // 0.483 s of playing
    EXPECT_TRUE(audio.isPlaying(voice));
    frames(2);
    EXPECT_FALSE(audio.isPlaying(voice));

    // The app going to the background holds every voice the same way.
    const auto other = audio.play(half);
    frames(15);
    audio.setAppPaused(true);
    frames(120);
    EXPECT_FALSE(audio.isPlaying(other));
    audio.setAppPaused(false);
    EXPECT_TRUE(audio.isPlaying(other));
    frames(16);
    EXPECT_FALSE(audio.isPlaying(other));
}

// SDL's audio driver is picked by a hint; each test here sets its own and
// puts it back, so nothing leaks into other suites.
class AudioDeviceTest : public AudioSystemTest {
protected:
    void useDriver(const char* name) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE); }
    void TearDown() override {
        audio.closeDevice();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    // The mixer runs in real time on its own thread.
    template <class Condition>
    bool waitFor(Condition done, double seconds = 3.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

TEST_F(AudioDeviceTest, AMissingDeviceLeavesTheGameSilentNotBroken) {
    useDriver("no-such-driver");
    EXPECT_FALSE(audio.openDevice());
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_TRUE(engine.log().contains("playing silently"));
    const auto voice = audio.play(half);
    EXPECT_TRUE(audio.isPlaying(voice));
    EXPECT_EQ(audio.history().size(), 1u);
}

TEST_F(AudioDeviceTest, OnARealMixerPlayingEndsWhenTheSoundDoes) {
    useDriver("dummy");
    if (!audio.openDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    const auto shortHit = audio.play(tone("Test/Short", 0.05, 2));
    VoiceOptions o;
    o.loop = true;
    const auto bed = audio.play(tone("Test/Bed", 0.05), o);
    const auto music = audio.playMusic(tone("Test/Theme", 0.05));
    EXPECT_TRUE(audio.isPlaying(shortHit));
    EXPECT_TRUE(audio.isPlaying(bed));
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_TRUE(waitFor([&] { return !audio.isPlaying(shortHit); }));
    EXPECT_TRUE(audio.isPlaying(bed)) << "a loop goes round";

    // Muting keeps the mixer channel running, at zero volume.
    audio.setMuted(true);
    EXPECT_TRUE(audio.isPlaying(bed));
    audio.setMuted(false);

    // Closing the device hands running voices back to the clock, silently.
    audio.closeDevice();
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_TRUE(audio.isPlaying(bed));
    audio.stop(bed);
    EXPECT_FALSE(audio.isPlaying(bed));
}

// What the device put out, through SDL's disk driver: the mix of a pile-up
// of loud sounds (eight hits at once, each near full scale, as a knock-out's
// punch, cry, bell and cheering can be) with the limiter and without it.
struct Recorded {
    std::vector<std::int16_t> samples;
    std::size_t fullScale = 0;
    int peak = 0;
    std::uint64_t loggedStart = 0;
};

class DiskDeviceTest : public AudioDeviceTest {
protected:
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ironring-disk-" + std::to_string(::getpid()) + ".raw");
    void TearDown() override {
        AudioDeviceTest::TearDown();
        ::unsetenv("IRONRING_RAW_MIX");
        std::error_code ec;
        std::filesystem::remove(file, ec);
        std::filesystem::remove(file.string() + ".plays.tsv", ec);
    }
    // Plays `voices` copies of a loud chord after a short silence and records the mix.
    std::optional<Recorded> record(int voices, bool rawMix) {
        if (rawMix) ::setenv("IRONRING_RAW_MIX", "1", 1);
        else ::unsetenv("IRONRING_RAW_MIX");
        ::setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
        useDriver("disk");
        if (!audio.openDevice()) return std::nullopt;
        audio.logPlaysTo(file.string() + ".plays.tsv");
        std::vector<float> loud(static_cast<std::size_t>(0.3 * AudioClip::kSampleRate));
        for (std::size_t i = 0; i < loud.size(); ++i)
            loud[i] = 0.9f * std::sin(0.031f * static_cast<float>(i));
        auto hit = std::make_shared<AudioClip>("Test/Hit", 1, std::move(loud));
        waitFor([&] { return audio.mixedFrames() > 4096; });
        for (int i = 0; i < voices; ++i) audio.play(hit);
        waitFor([&] { return !audio.isClipPlaying("Test/Hit"); });
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        audio.closeDevice();
        Recorded r;
        std::ifstream in(file, std::ios::binary);
        std::int16_t s = 0;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) r.samples.push_back(s);
        for (std::int16_t v : r.samples) {
            const int a = std::abs(static_cast<int>(v));
            if (a >= 32767) ++r.fullScale;
            r.peak = std::max(r.peak, a);
        }
        std::ifstream plays(file.string() + ".plays.tsv");
        std::string header, line;
        std::getline(plays, header);
        if (std::getline(plays, line)) r.loggedStart = std::stoull(line.substr(0, line.find('\t')));
        return r;
    }
};

TEST_F(DiskDeviceTest, APileUpOfLoudSoundsIsLimitedNotClipped) {
    const auto limited = record(8, false);
    if (!limited) GTEST_SKIP() << "SDL has no disk audio driver here";
    ASSERT_GT(limited->samples.size(), 20000u);
    EXPECT_TRUE(engine.log().contains("limiter on"));
    EXPECT_EQ(limited->fullScale, 0u) << "eight loud hits at once reach full scale";
    EXPECT_GT(limited->peak, 26000) << "the limiter keeps the pile-up loud";

    // A single hit goes through the limiter untouched: as loud as it is made.
    audio.clearHistory();
    const auto single = record(1, false);
    ASSERT_TRUE(single);
    EXPECT_NEAR(single->peak, 0.9 * 32767, 0.03 * 32767);
    // Where the log says the hit starts, the recording goes from silence to sound.
    const std::size_t at = static_cast<std::size_t>(single->loggedStart) * 2;
    ASSERT_LT(at + 4096, single->samples.size());
    int before = 0, after = 0;
    for (std::size_t i = at - std::min<std::size_t>(at, 2048); i < at; ++i) before = std::max(before, std::abs(int(single->samples[i])));
    for (std::size_t i = at; i < at + 4096; ++i) after = std::max(after, std::abs(int(single->samples[i])));
    EXPECT_LT(before, 100);
    EXPECT_GT(after, 20000);

    // Without the limiter the same pile-up is cut off at full scale: what a player heard before.
    const auto raw = record(8, true);
    ASSERT_TRUE(raw);
    EXPECT_TRUE(engine.log().contains("limiter off"));
    EXPECT_GT(raw->fullScale, 1000u);
}

// The left channel of a recording through SDL's disk driver (16-bit stereo).
std::vector<std::int16_t> recordedLeft(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> left;
    std::int16_t frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0]);
    return left;
}

// The largest jump between neighbouring samples: a click shows as a steep one.
int steepestStep(const std::vector<std::int16_t>& samples) {
    int steepest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) steepest = std::max(steepest, std::abs(samples[i] - samples[i - 1]));
    return steepest;
}

// A loop stopped half-way through a loud wave (the crowd as the pause menu
// opens, the theme as a bout starts) fades out instead of leaving a click.
TEST_F(DiskDeviceTest, AStoppedSoundFadesOutWithoutAClick) {
    ::setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    useDriver("disk");
    if (!audio.openDevice()) GTEST_SKIP() << "SDL has no disk audio driver here";
    std::vector<float> wave(static_cast<std::size_t>(0.5 * AudioClip::kSampleRate));
    // 100 Hz: fifty whole cycles, so the loop itself has no seam.
    const float step = 2.0f * 3.14159265f / 441.0f;
    for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = 0.8f * std::sin(step * static_cast<float>(i % 441));
    VoiceOptions o;
    o.loop = true;
    const auto voice = audio.play(std::make_shared<AudioClip>("Test/Bed", 1, std::move(wave)), o);
    waitFor([&] { return audio.mixedFrames() > 9000; });
    audio.stop(voice);
    const auto stoppedAt = audio.mixedFrames();
    waitFor([&] { return audio.mixedFrames() > stoppedAt + 8192; });
    audio.closeDevice();
    const std::vector<std::int16_t> left = recordedLeft(file);
    ASSERT_GT(left.size(), static_cast<std::size_t>(stoppedAt + 4096));
    const int steepest = steepestStep(left);
    // The wave itself moves at most 0.8 * 2 pi / 441 of full scale (373) per sample.
    EXPECT_LT(steepest, 800) << "the stop jumps";
    EXPECT_EQ(left.back(), 0) << "and it does stop";
}

// Pausing and resuming a loud loop (the app going to the background and
// back, a source paused by a screen) slides its level like a stop does: no
// jump going silent, none coming back, none when a resume catches a pause
// halfway down; while paused the device plays silence.
TEST_F(DiskDeviceTest, APausedAndResumedSoundRampsWithoutAClick) {
    ::setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    useDriver("disk");
    if (!audio.openDevice()) GTEST_SKIP() << "SDL has no disk audio driver here";
    std::vector<float> wave(static_cast<std::size_t>(0.5 * AudioClip::kSampleRate));
    const float step = 2.0f * 3.14159265f / 441.0f;  // 100 Hz, a seamless loop
    for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = 0.8f * std::sin(step * static_cast<float>(i % 441));
    VoiceOptions o;
    o.loop = true;
    const auto voice = audio.play(std::make_shared<AudioClip>("Test/Bed", 1, std::move(wave)), o);
    const auto after = [&](std::uint64_t frames) {
        const auto from = audio.mixedFrames();
        waitFor([&] { return audio.mixedFrames() > from + frames; });
    };
    after(9000);
    audio.pause(voice);
    const auto pausedAt = audio.mixedFrames();
    after(8192);
    const auto heldFrom = audio.mixedFrames();
    after(4096);
    const auto heldTo = audio.mixedFrames();
    audio.resume(voice);
    after(8192);
    // Caught on the way down: it turns back from where it is.
    audio.pause(voice);
    audio.resume(voice);
    after(8192);
    audio.setAppPaused(true);
    after(8192);
    audio.setAppPaused(false);
    after(8192);
    audio.closeDevice();

    const std::vector<std::int16_t> left = recordedLeft(file);
    ASSERT_GT(left.size(), static_cast<std::size_t>(heldTo + 8192));
    const int steepest = steepestStep(left);
    EXPECT_LT(steepest, 800) << "a pause or a resume jumps";
    int held = 0;
    for (auto i = heldFrom; i < heldTo; ++i) held = std::max(held, std::abs(int(left[i])));
    EXPECT_EQ(held, 0) << "the paused sound still plays";
    int loud = 0;
    for (std::size_t i = left.size() - 4096; i < left.size(); ++i) loud = std::max(loud, std::abs(int(left[i])));
    EXPECT_GT(loud, 8000) << "it comes back";
    EXPECT_GT(heldFrom, pausedAt);
}

}  // namespace

namespace {

// A clip handed out before the sound worker made it: voices on it wait,
// counted as playing, and run their clip's whole length from its arrival.
TEST_F(AudioSystemTest, AVoiceOnAClipNotMadeYetBeginsWhenItArrives) {
    struct Case {
        const char* what;
        bool loop;
        bool pausedWhileWaiting;
        bool stoppedWhileWaiting;
    };
    for (const Case& c : {Case{"a one-shot", false, false, false}, Case{"a loop", true, false, false},
                          Case{"paused as it arrives", false, true, false},
                          Case{"stopped before it arrives", false, false, true}}) {
        SCOPED_TRACE(c.what);
        audio.clearHistory();
        auto late = AudioClip::pending("Test/Late");
        VoiceOptions o;
        o.loop = c.loop;
        const auto voice = audio.play(late, o);
        ASSERT_EQ(audio.history().size(), 1u) << "recorded when asked for";
        frames(90);
        EXPECT_TRUE(audio.isPlaying(voice));
        if (c.pausedWhileWaiting) audio.pause(voice);
        if (c.stoppedWhileWaiting) audio.stop(voice);
        frames(30);

        late->fill(std::move(*tone("Test/Other", 0.5)));
        audio.clipArrived(*late);
        EXPECT_EQ(late->name(), "Test/Late");
        if (c.stoppedWhileWaiting) {
            EXPECT_FALSE(audio.isPlaying(voice));
            EXPECT_FALSE(audio.isPaused(voice));
            continue;
        }
        if (c.pausedWhileWaiting) {
            frames(120);
            EXPECT_FALSE(audio.isPlaying(voice));
            audio.resume(voice);
        }
        frames(28);  // 0.467 s of its 0.5
        EXPECT_TRUE(audio.isPlaying(voice));
        frames(3);
        EXPECT_EQ(audio.isPlaying(voice), c.loop);
        audio.stop(voice);
    }
}

}  // namespace
