#pragma once
// Plays the picture of a local video file onto a texture, frame by frame, on
// the unscaled clock: a video ad keeps playing while the game is paused.
// Sound is not played. Show it by pointing a raw image at targetTexture.
//
// Decoding and colour conversion happen on a worker thread a few frames
// ahead; a frame costs the main thread a buffer swap. When the game stalls
// the player jumps to the picture that is due and drops the ones it missed,
// rather than spending frames catching up.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/Texture.h"
#include "platform/video/DecodeWorker.h"

namespace video {

class VideoPlayer : public engine::Component {
    IR_COMPONENT(VideoPlayer)
public:
    std::string url;  // a local file path
    bool isLooping = false;
    bool playOnAwake = false;
    // Created by the player when empty; resized to the video when it opens.
    std::shared_ptr<render::Texture> targetTexture;
    // The end of the clip: once when a single play ends, at each wrap when looping.
    std::function<void(VideoPlayer&)> loopPointReached;
    // For a virtual clock that runs faster than the wall clock (headless
    // runs, tests): wait for the worker rather than drop the frames it has not
    // decoded yet, so every run shows the same frames. Never on a real clock.
    bool waitForFrames = false;

    // Opens `url` and readies the first frame without playing. A file that
    // cannot be opened is logged; returns whether the player is ready.
    bool prepare();
    // Starts, resumes after pause(), or restarts a clip that reached its end.
    void play();
    void pause();
    // Stops and rewinds to the first frame.
    void stop();

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isPrepared() const { return prepared_; }
    double time() const { return clock_; }  // seconds into the clip
    long long frame() const { return frame_; }  // index of the frame on the texture; -1 before the first
    long long framesShown() const { return framesShown_; }  // since play(), across wraps
    long long framesDropped() const { return framesDropped_; }  // decoded too late to show, since play()
    double length() const { return worker_.duration(); }
    int width() const { return worker_.width(); }
    int height() const { return worker_.height(); }

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void closeVideo();
    void rewind();
    void resetPosition();
    void fitTexture();
    void present(DecodedItem& picture);
    void reachEnd(double endTime, bool workerWrapped);
    void failPlayback(const std::string& why);
    void warnIfCutShort(double endTime);

    DecodeWorker worker_;
    std::string openedUrl_;
    double clock_ = 0.0;
    long long loop_ = 0;            // wraps since the worker last rewound
    long long framesPassed_ = 0;    // frames of this loop shown or dropped
    long long frame_ = -1;
    long long framesDropped_ = 0;
    long long framesShown_ = 0;
    bool prepared_ = false;
    bool cutShortWarned_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool ended_ = false;
    unsigned session_ = 0;  // changes whenever playback is restarted or stopped
};

}  // namespace video
