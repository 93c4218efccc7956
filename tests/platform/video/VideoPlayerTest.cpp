#include "platform/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "TestClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace video {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One second of 64x48 at 10 fps: frame i is due at i/10 s, the end at 1 s.
class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest() : engine_(options()) {
        clip_ = (dir_ / "ad.mkv").string();
        const std::string err = test::writeTestClip(clip_);
        EXPECT_EQ(err, "");
        player_ = &engine_.world().create("video").addComponent<VideoPlayer>();
        player_->url = clip_;
        // The virtual clock here runs far faster than the wall clock.
        player_->waitForFrames = true;
        player_->loopPointReached = [this](VideoPlayer& p) {
            EXPECT_EQ(&p, player_);
            ++ends_;
        };
    }

    static engine::EngineOptions options() {
        return engine::EngineOptions::inMemory();
    }

    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i) engine_.step(kFrame);
    }

    // The top half of what the texture shows, checked against the frame the
    // player says is up.
    ::testing::AssertionResult showsFrame(long long index) const {
        const auto& t = *player_->targetTexture;
        const std::uint8_t* p = &t.rgba[(static_cast<std::size_t>(t.height / 4) * t.width + t.width / 2) * 4];
        const test::Rgb want = test::topColour(static_cast<int>(index));
        for (int k = 0; k < 3; ++k) {
            const int wanted = k == 0 ? want.r : k == 1 ? want.g : want.b;
            if (std::abs(p[k] - wanted) > 24)
                return ::testing::AssertionFailure() << "texture does not show frame " << index;
        }
        return ::testing::AssertionSuccess();
    }

    test::TempDir dir_;
    engine::Engine engine_;
    std::string clip_;
    VideoPlayer* player_ = nullptr;
    int ends_ = 0;
};

TEST_F(VideoPlayerTest, PlaysOnceToTheEndAndFiresTheEventOnce) {
    player_->play();
    ASSERT_TRUE(player_->isPlaying());
    ASSERT_TRUE(player_->isPrepared());
    ASSERT_TRUE(player_->targetTexture);
    EXPECT_EQ(player_->targetTexture->width, 64);
    EXPECT_EQ(player_->targetTexture->height, 48);

    run(0.45);  // frames 0..4 are due
    EXPECT_EQ(player_->frame(), 4);
    EXPECT_TRUE(showsFrame(4));
    EXPECT_NEAR(player_->time(), 0.45, 0.01);

    run(0.5);  // 0.95 s: the last frame is up but still has its tenth of a second
    EXPECT_EQ(player_->frame(), 9);
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_EQ(ends_, 0);

    run(0.1);
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(player_->framesShown(), 10);
    EXPECT_TRUE(showsFrame(9));  // the last picture stays up

    run(2.0);
    EXPECT_EQ(ends_, 1);
}

TEST_F(VideoPlayerTest, LoopingWrapsAndFiresAtEachWrap) {
    player_->isLooping = true;
    player_->play();
    run(3.55);
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_EQ(ends_, 3);
    EXPECT_EQ(player_->frame(), 5);
    EXPECT_TRUE(showsFrame(5));
    EXPECT_EQ(player_->framesShown(), 36);
    EXPECT_NEAR(player_->time(), 0.55, 0.01);
}

// A video ad keeps playing while the game is paused.
TEST_F(VideoPlayerTest, RunsOnUnscaledTime) {
    engine_.time().setTimeScale(0.0f);
    player_->play();
    run(1.1);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(player_->framesShown(), 10);
}

TEST_F(VideoPlayerTest, PresentsFramesByTouchingTheTexture) {
    player_->play();
    engine_.step(kFrame);
    const auto version = player_->targetTexture->version;
    run(0.05);  // no new frame due before 0.1 s
    EXPECT_EQ(player_->targetTexture->version, version);
    run(0.1);
    EXPECT_GT(player_->targetTexture->version, version);
}

// Another size of texture handed in is reused (a raw image may already show it), resized to the video.
TEST_F(VideoPlayerTest, FitsAGivenTextureToTheVideo) {
    auto given = render::Texture::solid(8, 8, 0xffffffffu, "ad screen");
    player_->targetTexture = given;
    player_->play();
    run(0.2);
    EXPECT_EQ(player_->targetTexture, given);
    EXPECT_EQ(given->width, 64);
    EXPECT_EQ(given->height, 48);
    EXPECT_EQ(given->rgba.size(), 64u * 48u * 4u);
    EXPECT_TRUE(showsFrame(player_->frame()));
}

TEST_F(VideoPlayerTest, StopRewindsAndTheNextPlayStartsOver) {
    player_->play();
    run(0.55);
    player_->stop();
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(player_->time(), 0.0);
    EXPECT_EQ(player_->frame(), -1);
    EXPECT_EQ(player_->framesShown(), 0);
    run(1.0);
    EXPECT_EQ(ends_, 0);

    player_->play();
    engine_.step(kFrame);
    EXPECT_EQ(player_->frame(), 0);
    EXPECT_TRUE(showsFrame(0));
    run(1.0);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(player_->framesShown(), 10);
}

TEST_F(VideoPlayerTest, PauseHoldsThePictureAndPlayResumes) {
    player_->play();
    run(0.35);
    player_->pause();
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_TRUE(player_->isPaused());
    run(2.0);
    EXPECT_EQ(player_->frame(), 3);
    EXPECT_EQ(ends_, 0);

    player_->play();
    run(0.5);
    EXPECT_EQ(player_->frame(), 8);
    run(0.2);
    EXPECT_EQ(ends_, 1);
}

// Playing again after the end starts over, also from inside the end event.
TEST_F(VideoPlayerTest, TheEndEventCanReplayTheClip) {
    player_->loopPointReached = [this](VideoPlayer& p) {
        if (++ends_ < 3) p.play();
    };
    player_->play();
    run(3.5);
    EXPECT_EQ(ends_, 3);
    EXPECT_FALSE(player_->isPlaying());

    player_->play();
    engine_.step(kFrame);
    EXPECT_TRUE(showsFrame(0));
}

TEST_F(VideoPlayerTest, StopFromTheEndEventEndsALoop) {
    player_->isLooping = true;
    player_->loopPointReached = [this](VideoPlayer& p) {
        ++ends_;
        p.stop();
    };
    player_->play();
    run(3.0);
    EXPECT_EQ(ends_, 1);
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(player_->time(), 0.0);
}

TEST_F(VideoPlayerTest, PlayOnAwakeStartsWithTheFirstFrame) {
    auto& other = engine_.world().create("autoplay").addComponent<VideoPlayer>();
    other.url = clip_;
    other.waitForFrames = true;
    other.playOnAwake = true;
    engine_.step(kFrame);
    EXPECT_TRUE(other.isPlaying());
    EXPECT_EQ(other.frame(), 0);
    EXPECT_FALSE(player_->isPlaying());  // the default is to wait for play()
}

TEST_F(VideoPlayerTest, FilesItCannotOpenAreLoggedAndNeverEnd) {
    std::ofstream(dir_ / "garbage.mp4") << "<html>not found</html>";
    const std::string cases[] = {(dir_ / "missing.mp4").string(), (dir_ / "garbage.mp4").string()};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        engine_.log().clearMemory();
        player_->url = path;
        player_->play();
        EXPECT_FALSE(player_->isPlaying());
        EXPECT_FALSE(player_->isPrepared());
        run(2.0);
        EXPECT_EQ(ends_, 0);
        EXPECT_TRUE(engine_.log().contains("Video player could not open " + path + ": "));
        bool isError = false;
        for (const auto& line : engine_.log().lines())
            isError |= line.level == engine::LogLevel::Error && line.text.find(path) != std::string::npos;
        EXPECT_TRUE(isError);
    }
    // The player is not stuck: a good file still plays after a bad one.
    player_->url = clip_;
    player_->play();
    EXPECT_TRUE(player_->isPlaying());
}

// A new url takes effect on the next play, even over a paused video.
TEST_F(VideoPlayerTest, ANewUrlOpensTheNewFile) {
    const std::string other = (dir_ / "wide.mkv").string();
    ASSERT_EQ(test::writeTestClip(other, {96, 32, 10, 5}), "");
    player_->play();
    run(0.3);
    player_->pause();
    player_->url = other;
    player_->play();
    engine_.step(kFrame);
    EXPECT_EQ(player_->targetTexture->width, 96);
    EXPECT_EQ(player_->frame(), 0);
    run(0.5);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(player_->framesShown(), 5);
}

// A stall shows the picture that is due and drops the ones it skipped over,
// instead of putting each of them up in turn.
TEST_F(VideoPlayerTest, AStallDropsTheFramesItMissed) {
    player_->play();
    engine_.step(kFrame);
    EXPECT_EQ(player_->frame(), 0);
    const auto version = player_->targetTexture->version;
    engine_.step(0.34f);  // 0.357 s: frames 1 and 2 went by unseen, frame 3 is due
    EXPECT_EQ(player_->frame(), 3);
    EXPECT_TRUE(showsFrame(3));
    EXPECT_EQ(player_->targetTexture->version, version + 1);  // one upload, not three
    EXPECT_EQ(player_->framesShown(), 2);
    EXPECT_EQ(player_->framesDropped(), 2);

    run(0.7);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(player_->framesShown() + player_->framesDropped(), 10);
    EXPECT_EQ(player_->framesShown(), 8);
}

// A stall longer than what is left of the clip ends it at once: the last
// due picture is up and the end event fires once.
TEST_F(VideoPlayerTest, AStallPastTheEndEndsOnce) {
    player_->play();
    engine_.step(kFrame);
    engine_.step(2.5f);
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(player_->frame(), 9);
    EXPECT_TRUE(showsFrame(9));
    EXPECT_EQ(player_->framesShown(), 2);
    EXPECT_EQ(player_->framesDropped(), 8);
    EXPECT_NEAR(player_->time(), 1.0, 1e-6);
}

// On the wall clock the player never waits: it shows what the worker has
// ready, drops what came too late, and the pictures it shows only move forward.
TEST_F(VideoPlayerTest, OnARealClockFramesOnlyMoveForward) {
    player_->waitForFrames = false;
    const std::string longer = (dir_ / "long.mkv").string();
    ASSERT_EQ(test::writeTestClip(longer, {64, 48, 30, 45}), "");
    player_->url = longer;
    player_->play();
    long long last = -1;
    int steps = 0;
    while (player_->isPlaying() && steps < 2000) {
        engine_.step(steps % 7 == 3 ? 0.25f : kFrame);  // stalls now and then
        ASSERT_GE(player_->frame(), last);
        if (player_->frame() != last) {
            EXPECT_TRUE(showsFrame(player_->frame())) << "frame " << player_->frame();
        }
        last = player_->frame();
        ++steps;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(ends_, 1);
    EXPECT_GT(player_->framesDropped(), 0);
    EXPECT_EQ(player_->framesShown() + player_->framesDropped(), 45);
}

// Broken downloads: either refused at once or played as far as they go, each
// with a log line saying what is wrong, and never a hang.
TEST_F(VideoPlayerTest, TruncatedAndDamagedFilesAreLoggedAndEnd) {
    std::string bytes;
    {
        std::ifstream in(clip_, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string damaged = bytes;
    for (std::size_t i = 600; i < damaged.size(); i += 7) damaged[i] ^= 0x5a;
    const std::string cases[][2] = {{"half.mkv", bytes.substr(0, bytes.size() / 2)},
                                    {"head.mkv", bytes.substr(0, 700)},
                                    {"damaged.mkv", damaged}};
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << content;
        engine_.log().clearMemory();
        ends_ = 0;
        player_->url = path;
        player_->play();
        run(2.0);
        EXPECT_FALSE(player_->isPlaying());
        EXPECT_LE(ends_, 1);
        const bool refused = engine_.log().contains("Video player could not open " + path + ": ");
        const bool failed = engine_.log().contains("Video player could not decode " + path + ": ");
        const bool cutShort = engine_.log().contains("Video player: " + path + " ends at ");
        EXPECT_TRUE(refused || failed || cutShort);
        EXPECT_EQ(ends_ == 1, cutShort && !failed);
    }
    // A good file still plays afterwards.
    player_->url = clip_;
    engine_.log().clearMemory();
    ends_ = 0;
    player_->play();
    run(1.1);
    EXPECT_EQ(ends_, 1);
    EXPECT_FALSE(engine_.log().contains("Video player"));
}

// Objects destroyed while the worker waits on a full queue, playing, paused
// or never started, and the engine going with one still alive.
TEST_F(VideoPlayerTest, DestroyingAPlayerWithAFullQueueReturns) {
    player_->play();
    run(0.2);
    player_->pause();
    auto& idle = engine_.world().create("idle").addComponent<VideoPlayer>();
    idle.url = clip_;
    ASSERT_TRUE(idle.prepare());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // both queues fill up
    engine_.world().destroy(&player_->gameObject());
    engine_.world().destroy(&idle.gameObject());
    engine_.step(kFrame);

    auto& left = engine_.world().create("left").addComponent<VideoPlayer>();
    left.url = clip_;
    left.play();
}

}  // namespace
}  // namespace video
