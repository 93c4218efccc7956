#include "platform/video/DecodeWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestClip.h"

namespace video {
namespace {

using Kind = DecodedItem::Kind;

// Waits (on the wall clock, up to 5 s) until the worker has filled its queue.
bool waitUntilFull(DecodeWorker& w) {
    for (int i = 0; i < 500; ++i) {
        if (w.queued() == DecodeWorker::kQueueFrames) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

DecodedItem next(DecodeWorker& w) {
    if (!w.peek(5.0)) return {Kind::Error, 0.0, {}, "nothing came", false, 0};
    return w.take();
}

class DecodeWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clip_ = (dir_ / "clip.mkv").string();
        ASSERT_EQ(test::writeTestClip(clip_), "");  // 10 frames at 10 fps
        std::string error;
        ASSERT_TRUE(worker_.open(clip_, error)) << error;
    }
    test::TempDir dir_;
    std::string clip_;
    DecodeWorker worker_;
};

// Pictures come in order, at their times, in RGBA at the video's size, never
// more than the queue holds ahead; the end follows the last picture by a frame.
TEST_F(DecodeWorkerTest, DeliversFramesInOrderThenTheEnd) {
    EXPECT_EQ(worker_.width(), 64);
    EXPECT_EQ(worker_.height(), 48);
    ASSERT_TRUE(waitUntilFull(worker_));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(worker_.queued(), DecodeWorker::kQueueFrames);  // bounded: it waits for room

    for (int i = 0; i < 10; ++i) {
        DecodedItem item = next(worker_);
        ASSERT_EQ(item.kind, Kind::Frame) << "frame " << i << ": " << item.error;
        EXPECT_NEAR(item.time, i / 10.0, 1e-3);
        EXPECT_EQ(item.rgba.size(), 64u * 48u * 4u);
        EXPECT_EQ(item.skippedBefore, 0);
        const test::Rgb want = test::topColour(i);
        EXPECT_NEAR(item.rgba[(12 * 64 + 32) * 4], want.r, 24) << "frame " << i;
        worker_.recycle(std::move(item.rgba));
    }
    DecodedItem end = next(worker_);
    EXPECT_EQ(end.kind, Kind::End);
    EXPECT_NEAR(end.time, 1.0, 1e-3);
    EXPECT_FALSE(end.wraps);
    EXPECT_EQ(worker_.peek(0.1), nullptr);  // nothing after the end until a rewind

    worker_.rewind();
    DecodedItem first = next(worker_);
    EXPECT_EQ(first.kind, Kind::Frame);
    EXPECT_NEAR(first.time, 0.0, 1e-3);
}

// Looping, the worker runs on into the next loop without waiting to be told.
TEST_F(DecodeWorkerTest, LoopingGoesStraightIntoTheNextLoop) {
    worker_.setLooping(true);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(next(worker_).kind, Kind::Frame);
    DecodedItem end = next(worker_);
    EXPECT_EQ(end.kind, Kind::End);
    EXPECT_TRUE(end.wraps);
    DecodedItem again = next(worker_);
    EXPECT_EQ(again.kind, Kind::Frame);
    EXPECT_NEAR(again.time, 0.0, 1e-3);
}

// Pictures already behind the player's clock are decoded (the next ones need
// them) but not converted, and the next picture says how many went.
TEST_F(DecodeWorkerTest, LatePicturesAreSkippedAndCounted) {
    ASSERT_TRUE(waitUntilFull(worker_));  // frames 0-2 were ready before the clock moved
    worker_.setClock(0, 0.55);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(next(worker_).skippedBefore, 0);
    DecodedItem item = next(worker_);  // 3 and 4 were followed by due pictures
    EXPECT_NEAR(item.time, 0.5, 1e-3);
    EXPECT_EQ(item.skippedBefore, 2);

    // Far past the end: everything is late but the last picture, which stays
    // up at the end of the clip.
    worker_.rewind();
    ASSERT_TRUE(waitUntilFull(worker_));
    worker_.setClock(0, 5.0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(next(worker_).time, i / 10.0, 1e-3);
    item = next(worker_);
    EXPECT_EQ(item.kind, Kind::Frame);
    EXPECT_NEAR(item.time, 0.9, 1e-3);
    EXPECT_EQ(item.skippedBefore, 6);
    EXPECT_EQ(item.rgba.size(), 64u * 48u * 4u);
    EXPECT_EQ(next(worker_).kind, Kind::End);
}

// Closing while the worker waits on a full queue, or with a rewind pending,
// returns at once; so does destroying a worker that was never opened.
TEST_F(DecodeWorkerTest, ClosingWithAFullQueueDoesNotBlock) {
    ASSERT_TRUE(waitUntilFull(worker_));
    const auto start = std::chrono::steady_clock::now();
    worker_.close();
    EXPECT_FALSE(worker_.isOpen());
    EXPECT_EQ(worker_.peek(), nullptr);

    std::string error;
    ASSERT_TRUE(worker_.open(clip_, error)) << error;
    ASSERT_TRUE(waitUntilFull(worker_));
    worker_.rewind();
    worker_.close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    DecodeWorker never;
}

TEST(DecodeWorker, RefusesWhatItCannotOpen) {
    DecodeWorker w;
    std::string error;
    EXPECT_FALSE(w.open("/nonexistent/clip.mkv", error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(w.peek(0.1), nullptr);
}

}  // namespace
}  // namespace video
