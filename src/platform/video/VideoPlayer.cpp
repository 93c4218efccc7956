#include "platform/video/VideoPlayer.h"

#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"

namespace video {

namespace {
// A long stall is not worth decoding every missed frame for; past this many in
// one update the clock jumps to the next frame instead.
constexpr int kMaxFramesPerUpdate = 240;
}  // namespace

bool VideoPlayer::prepare() {
    if (prepared_ && openedUrl_ == url) return true;
    closeVideo();
    openedUrl_ = url;
    // The first frame is decoded here so that a file which opens but holds no
    // picture is refused now, not halfway into the ad.
    if (!decoder_.open(url) || decoder_.readFrame(next_) != DecodeStatus::Frame) {
        engine().log().error("Video player could not open " + url + ": " + decoder_.error());
        closeVideo();
        return false;
    }
    hasNext_ = true;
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
    if (sameVideo && ended_ && !rewind()) return;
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
    const unsigned session = session_;
    bool presented = false;
    for (int n = 0; n < kMaxFramesPerUpdate; ++n) {
        if (!hasNext_ && !decoderDone_) {
            switch (decoder_.readFrame(next_)) {
                case DecodeStatus::Frame: hasNext_ = true; break;
                case DecodeStatus::EndOfStream: decoderDone_ = true; break;
                case DecodeStatus::Error: failPlayback(); return;
            }
        }
        if (hasNext_) {
            if (next_.time > clock_) break;
            present();
            presented = true;
            if (n + 1 == kMaxFramesPerUpdate) clock_ = next_.time;
            continue;
        }
        // The last frame stays up for one frame's length before the end.
        const double endTime = lastFrameTime_ + 1.0 / decoder_.frameRate();
        if (clock_ < endTime) break;
        if (presented) targetTexture->touch();
        presented = false;
        reachEnd(endTime);
        if (session != session_ || !playing_) return;
    }
    if (presented) targetTexture->touch();
}

void VideoPlayer::present() {
    if (!targetTexture || targetTexture->width != decoder_.width() || targetTexture->height != decoder_.height())
        fitTexture();
    // Swapping hands the old pixels back to the decoder as its next buffer.
    std::swap(targetTexture->rgba, next_.rgba);
    lastFrameTime_ = next_.time;
    hasNext_ = false;
    ++frame_;
    ++framesShown_;
}

void VideoPlayer::reachEnd(double endTime) {
    // Copied: the handler may replace itself.
    auto handler = loopPointReached;
    if (isLooping) {
        clock_ -= endTime;
        if (clock_ >= endTime) clock_ = std::fmod(clock_, endTime);  // a stall longer than the clip
        const double carried = clock_;
        if (!rewind()) {
            ++session_;
            playing_ = false;
            return;
        }
        clock_ = carried;
    } else {
        playing_ = false;
        ended_ = true;
        clock_ = endTime;
    }
    if (handler) handler(*this);
}

void VideoPlayer::failPlayback() {
    engine().log().error("Video player could not decode " + openedUrl_ + ": " + decoder_.error());
    ++session_;
    playing_ = false;
    paused_ = false;
    closeVideo();
}

bool VideoPlayer::rewind() {
    hasNext_ = false;
    decoderDone_ = false;
    if (!decoder_.seekToStart() || decoder_.readFrame(next_) != DecodeStatus::Frame) {
        engine().log().error("Video player could not rewind " + openedUrl_ + ": " + decoder_.error());
        closeVideo();
        return false;
    }
    hasNext_ = true;
    clock_ = 0.0;
    frame_ = -1;
    return true;
}

void VideoPlayer::resetPosition() {
    clock_ = 0.0;
    frame_ = -1;
    framesShown_ = 0;
}

void VideoPlayer::closeVideo() {
    decoder_.close();
    openedUrl_.clear();
    prepared_ = false;
    hasNext_ = false;
    decoderDone_ = false;
}

void VideoPlayer::fitTexture() {
    if (!targetTexture) {
        targetTexture = std::make_shared<render::Texture>();
        targetTexture->name = "Video " + url;
        targetTexture->repeat = false;
    }
    const int w = decoder_.width();
    const int h = decoder_.height();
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
