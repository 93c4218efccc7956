#include "platform/video/VideoPlayer.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/engine/Engine.h"

namespace video {

namespace {
// How long prepare() waits for the first picture. It only runs out on a file
// the decoder chokes on for that long; the wait is usually a few milliseconds.
constexpr double kFirstPictureWaitSeconds = 5.0;
// With waitForFrames, the longest the player holds a frame for the worker.
constexpr double kFrameWaitSeconds = 5.0;
}  // namespace

bool VideoPlayer::prepare() {
    if (prepared_ && openedUrl_ == url) return true;
    closeVideo();
    openedUrl_ = url;
    std::string why;
    if (!worker_.open(url, why)) {
        engine().log().error("Video player could not open " + url + ": " + why);
        closeVideo();
        return false;
    }
    worker_.setLooping(isLooping);
    // The first picture is awaited here so that a file which opens but holds
    // no picture is refused now, not halfway into the ad.
    const DecodedItem* first = worker_.peek(kFirstPictureWaitSeconds);
    if (!first || first->kind != DecodedItem::Kind::Frame) {
        why = !first ? "no picture after " + std::to_string(static_cast<int>(kFirstPictureWaitSeconds)) + " s"
              : first->kind == DecodedItem::Kind::Error ? first->error
                                                        : "no picture could be decoded";
        engine().log().error("Video player could not open " + url + ": " + why);
        closeVideo();
        return false;
    }
    prepared_ = true;
    resetPosition();
    fitTexture();
    return true;
}

void VideoPlayer::play() {
    if (playing_) return;
    const bool sameVideo = prepared_ && openedUrl_ == url;
    if (sameVideo && paused_) {
        paused_ = false;
        playing_ = true;
        return;
    }
    if (sameVideo && ended_) rewind();
    if (!prepare()) return;
    resetPosition();
    ++session_;
    paused_ = false;
    ended_ = false;
    playing_ = true;
}

void VideoPlayer::pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::stop() {
    ++session_;
    playing_ = false;
    paused_ = false;
    ended_ = false;
    if (prepared_) rewind();
    resetPosition();
}

// Not in awake: the url is set after addComponent, and start comes after that.
void VideoPlayer::start() {
    if (playOnAwake) play();
}

void VideoPlayer::onDestroy() {
    ++session_;
    playing_ = false;
    closeVideo();
}

void VideoPlayer::update() {
    if (!playing_) return;
    clock_ += engine().time().unscaledDeltaTime();
    worker_.setLooping(isLooping);
    worker_.setClock(loop_, clock_);
    const unsigned session = session_;
    // Of the pictures that are due, only the newest goes on the texture.
    DecodedItem due;
    bool hasDue = false;
    auto countSkipped = [this](const DecodedItem& item) {
        framesDropped_ += item.skippedBefore;
        framesPassed_ += item.skippedBefore;
    };
    for (;;) {
        const DecodedItem* next = worker_.peek(waitForFrames ? kFrameWaitSeconds : 0.0);
        if (!next) break;  // the worker is behind: the picture on screen stays a little longer
        if (next->kind == DecodedItem::Kind::Frame) {
            if (next->time > clock_) break;
            DecodedItem picture = worker_.take();
            countSkipped(picture);
            if (hasDue) {
                ++framesDropped_;
                worker_.recycle(std::move(due.rgba));
            }
            ++framesPassed_;
            due = std::move(picture);
            hasDue = true;
            continue;
        }
        if (next->kind == DecodedItem::Kind::End) {
            if (clock_ < next->time) break;
            const DecodedItem end = worker_.take();
            countSkipped(end);
            if (hasDue) present(due);
            hasDue = false;
            warnIfCutShort(end.time);
            reachEnd(end.time, end.wraps);
            if (session != session_ || !playing_) return;
            worker_.setClock(loop_, clock_);
            continue;
        }
        const DecodedItem failure = worker_.take();
        if (hasDue) present(due);
        failPlayback(failure.error);
        return;
    }
    if (hasDue) present(due);
}

void VideoPlayer::present(DecodedItem& picture) {
    if (!targetTexture || targetTexture->width != worker_.width() || targetTexture->height != worker_.height())
        fitTexture();
    // The texture keeps its buffer's place: the new pixels swap in, and the
    // old ones go back to the worker for a later picture.
    std::swap(targetTexture->rgba, picture.rgba);
    worker_.recycle(std::move(picture.rgba));
    targetTexture->touch();
    frame_ = framesPassed_ - 1;
    ++framesShown_;
}

void VideoPlayer::reachEnd(double endTime, bool workerWrapped) {
    // Copied: the handler may replace itself.
    auto handler = loopPointReached;
    if (isLooping) {
        clock_ -= endTime;
        if (clock_ >= endTime && endTime > 0.0) clock_ = std::fmod(clock_, endTime);  // a stall longer than the clip
        if (workerWrapped) {
            // The worker went straight on into the next loop: nothing to wait for.
            ++loop_;
            framesPassed_ = 0;
        } else {
            const double carried = clock_;
            rewind();
            clock_ = carried;
        }
    } else {
        playing_ = false;
        ended_ = true;
        clock_ = endTime;
    }
    if (handler) handler(*this);
}

// A download cut off midway still plays what it holds, but says so once.
void VideoPlayer::warnIfCutShort(double endTime) {
    if (cutShortWarned_) return;
    const double length = worker_.duration();
    const double frameLength = worker_.frameRate() > 0.0 ? 1.0 / worker_.frameRate() : 0.04;
    if (length <= 0.0 || endTime + 1.5 * frameLength >= length) return;
    cutShortWarned_ = true;
    char text[96];
    std::snprintf(text, sizeof text, " ends at %.2f s of its %.2f s: the file is cut short or damaged", endTime, length);
    engine().log().warning("Video player: " + openedUrl_ + text);
}

void VideoPlayer::failPlayback(const std::string& why) {
    engine().log().error("Video player could not decode " + openedUrl_ + ": " + why);
    ++session_;
    playing_ = false;
    paused_ = false;
    closeVideo();
}

void VideoPlayer::rewind() {
    worker_.setLooping(isLooping);
    worker_.rewind();
    clock_ = 0.0;
    loop_ = 0;
    framesPassed_ = 0;
    frame_ = -1;
}

void VideoPlayer::resetPosition() {
    clock_ = 0.0;
    frame_ = -1;
    framesShown_ = 0;
    framesDropped_ = 0;
}

void VideoPlayer::closeVideo() {
    worker_.close();
    openedUrl_.clear();
    prepared_ = false;
    cutShortWarned_ = false;
    loop_ = 0;
    framesPassed_ = 0;
}

void VideoPlayer::fitTexture() {
    if (!targetTexture) {
        targetTexture = std::make_shared<render::Texture>();
        targetTexture->name = "Video " + url;
        targetTexture->repeat = false;
    }
    // A new picture every frame or two: building a mipmap chain for each is
    // wasted work, and a video is shown near its own size anyway.
    targetTexture->mipmaps = false;
    const int w = worker_.width();
    const int h = worker_.height();
    if (targetTexture->width == w && targetTexture->height == h &&
        targetTexture->rgba.size() == static_cast<std::size_t>(w) * h * 4)
        return;
    targetTexture->width = w;
    targetTexture->height = h;
    // Opaque black until the first frame is due.
    targetTexture->rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    for (std::size_t i = 3; i < targetTexture->rgba.size(); i += 4) targetTexture->rgba[i] = 255;
    targetTexture->touch();
}

}  // namespace video
