#pragma once
// Reads the picture track of a local video file with FFmpeg, one frame at a
// time, converted to RGBA at the stream's size. Sound is not decoded: the
// house ad plays its picture only. Never throws; failures come back as text.
// Not thread-safe: one thread uses a decoder at a time (the player's worker).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace video {

// One decoded picture and the moment (seconds from the start of the clip) it
// is meant to appear.
struct VideoFrame {
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
    double time = 0.0;
};

enum class DecodeStatus { Frame, EndOfStream, Error };

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens a file, closing any previous one. On failure error() says why.
    bool open(const std::string& path);
    void close();
    bool isOpen() const;

    int width() const;
    int height() const;
    double duration() const;   // seconds; 0 when the container does not say
    double frameRate() const;  // frames per second; a guess of 25 when unknown

    // Decodes the next picture into `out` (its buffer is reused). After
    // EndOfStream, further calls keep returning EndOfStream until a seek.
    DecodeStatus readFrame(VideoFrame& out);
    bool atEnd() const;

    // readFrame in two steps, so that a picture nobody will see is never
    // converted: decodeNext() decodes the next picture and says when it is
    // due; convertTo() turns that picture into RGBA in `rgba` (reused when it
    // already has the size). convertTo() is only valid right after a Frame.
    DecodeStatus decodeNext(double& time);
    bool convertTo(std::vector<std::uint8_t>& rgba);

    // Back to the first frame, for looping and rewinding.
    bool seekToStart();

    const std::string& error() const { return error_; }

private:
    struct State;
    bool fail(std::string text);
    double stamp();
    DecodeStatus finish();
    std::unique_ptr<State> state_;
    std::string path_;
    std::string error_;
};

}  // namespace video
