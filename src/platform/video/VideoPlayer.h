#pragma once
// Plays the picture of a local video file onto a texture, frame by frame, on
// the unscaled clock: a video ad keeps playing while the game is paused.
// Sound is not played. Show it by pointing a raw image at targetTexture.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoDecoder.h"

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
    double length() const { return decoder_.duration(); }
    int width() const { return decoder_.width(); }
    int height() const { return decoder_.height(); }

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void closeVideo();
    bool rewind();
    void resetPosition();
    void fitTexture();
    void present();
    void reachEnd(double endTime);
    void failPlayback();

    VideoDecoder decoder_;
    std::string openedUrl_;
    VideoFrame next_;          // decoded, waiting for its time
    bool hasNext_ = false;
    bool decoderDone_ = false;  // no frame after the one on the texture
    double lastFrameTime_ = 0.0;
    double clock_ = 0.0;
    long long frame_ = -1;
    long long framesShown_ = 0;
    bool prepared_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool ended_ = false;
    unsigned session_ = 0;  // changes whenever playback is restarted or stopped
};

}  // namespace video
