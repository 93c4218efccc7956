#include "platform/video/VideoDecoder.h"

#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

namespace video {

namespace {

// Anything larger is a broken header rather than an ad.
constexpr int kMaxSide = 8192;
constexpr double kFallbackFrameRate = 25.0;

std::string errorText(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(code, buffer, sizeof buffer) < 0) return "error " + std::to_string(code);
    return buffer;
}

// FFmpeg's own console chatter about a broken file would drown the game log;
// the reasons reach the log through error() instead.
void quietFfmpegOnce() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

}  // namespace

struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    AVRational timeBase{0, 1};
    std::int64_t startPts = 0;
    int width = 0;
    int height = 0;
    double duration = 0.0;
    double frameRate = kFallbackFrameRate;
    bool draining = false;  // the end of the file was handed to the decoder
    bool ended = false;     // the decoder gave its last picture
    bool holding = false;   // `frame` holds a decoded picture not yet released
    double lastTime = -1.0;
    long long picturesDecoded = 0;

    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::fail(std::string text) {
    error_ = std::move(text);
    return false;
}

bool VideoDecoder::open(const std::string& path) {
    quietFfmpegOnce();
    close();
    error_.clear();
    path_ = path;
    if (path.empty()) return fail("no file name given");

    auto s = std::make_unique<State>();
    // Only local files: a path is never allowed to turn into a network fetch.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int r = avformat_open_input(&s->format, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (r < 0) return fail(errorText(r));
    if ((r = avformat_find_stream_info(s->format, nullptr)) < 0) return fail(errorText(r));

    const AVCodec* decoder = nullptr;
    r = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (r == AVERROR_STREAM_NOT_FOUND) return fail("no video track");
    if (r < 0 || !decoder) return fail("no decoder for the video track");
    s->stream = r;
    AVStream* stream = s->format->streams[s->stream];

    s->codec = avcodec_alloc_context3(decoder);
    if (!s->codec) return fail("out of memory");
    if ((r = avcodec_parameters_to_context(s->codec, stream->codecpar)) < 0) return fail(errorText(r));
    // One thread: the player already decodes off the main thread, and an ad
    // should not take every core from the game.
    s->codec->thread_count = 1;
    if ((r = avcodec_open2(s->codec, decoder, nullptr)) < 0) return fail(errorText(r));

    s->width = stream->codecpar->width;
    s->height = stream->codecpar->height;
    if (s->width <= 0 || s->height <= 0 || s->width > kMaxSide || s->height > kMaxSide)
        return fail("unusable picture size " + std::to_string(s->width) + "x" + std::to_string(s->height));

    s->timeBase = stream->time_base;
    if (s->timeBase.num <= 0 || s->timeBase.den <= 0) s->timeBase = AVRational{1, AV_TIME_BASE};
    s->startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;

    const AVRational rate = av_guess_frame_rate(s->format, stream, nullptr);
    if (rate.num > 0 && rate.den > 0) s->frameRate = av_q2d(rate);

    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        s->duration = static_cast<double>(stream->duration) * av_q2d(s->timeBase);
    else if (s->format->duration != AV_NOPTS_VALUE && s->format->duration > 0)
        s->duration = static_cast<double>(s->format->duration) / AV_TIME_BASE;

    s->packet = av_packet_alloc();
    s->frame = av_frame_alloc();
    if (!s->packet || !s->frame) return fail("out of memory");

    state_ = std::move(s);
    return true;
}

void VideoDecoder::close() { state_.reset(); }

bool VideoDecoder::isOpen() const { return state_ != nullptr; }
int VideoDecoder::width() const { return state_ ? state_->width : 0; }
int VideoDecoder::height() const { return state_ ? state_->height : 0; }
double VideoDecoder::duration() const { return state_ ? state_->duration : 0.0; }
double VideoDecoder::frameRate() const { return state_ ? state_->frameRate : 0.0; }
bool VideoDecoder::atEnd() const { return state_ && state_->ended; }

// The decoder's picture, in whatever format and size it came, to RGBA at the
// stream's size.
bool VideoDecoder::convertTo(std::vector<std::uint8_t>& rgba) {
    if (!state_ || !state_->holding) return fail("no picture to convert");
    State& s = *state_;
    s.scaler = sws_getCachedContext(s.scaler, s.frame->width, s.frame->height,
                                    static_cast<AVPixelFormat>(s.frame->format), s.width, s.height,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) return fail("cannot convert the picture format");
    rgba.resize(static_cast<std::size_t>(s.width) * s.height * 4);
    std::uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
    const int dstStride[4] = {s.width * 4, 0, 0, 0};
    sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, s.frame->height, dst, dstStride);
    return true;
}

// Without a timestamp a picture follows the previous one by a frame's length.
double VideoDecoder::stamp() {
    State& s = *state_;
    const std::int64_t pts = s.frame->best_effort_timestamp;
    double t = pts == AV_NOPTS_VALUE ? (s.lastTime < 0.0 ? 0.0 : s.lastTime + 1.0 / s.frameRate)
                                     : static_cast<double>(pts - s.startPts) * av_q2d(s.timeBase);
    if (t < 0.0) t = 0.0;
    s.lastTime = t;
    ++s.picturesDecoded;
    return t;
}

DecodeStatus VideoDecoder::finish() {
    state_->ended = true;
    if (state_->picturesDecoded > 0) return DecodeStatus::EndOfStream;
    fail("no picture could be decoded");
    return DecodeStatus::Error;
}

DecodeStatus VideoDecoder::readFrame(VideoFrame& out) {
    const DecodeStatus status = decodeNext(out.time);
    if (status == DecodeStatus::Frame && !convertTo(out.rgba)) return DecodeStatus::Error;
    return status;
}

DecodeStatus VideoDecoder::decodeNext(double& time) {
    if (!state_) {
        fail("no file open");
        return DecodeStatus::Error;
    }
    State& s = *state_;
    if (s.holding) {
        av_frame_unref(s.frame);
        s.holding = false;
    }
    if (s.ended) return s.picturesDecoded > 0 ? DecodeStatus::EndOfStream : DecodeStatus::Error;

    for (;;) {
        int r = avcodec_receive_frame(s.codec, s.frame);
        if (r == 0) {
            if (s.frame->width > 0 && s.frame->height > 0) {
                s.holding = true;
                time = stamp();
                return DecodeStatus::Frame;
            }
            av_frame_unref(s.frame);
            continue;
        }
        // The decoder's last picture is out (or it gave up after the end of the file).
        if (r == AVERROR_EOF || s.draining) return finish();
        // EAGAIN, or a broken picture the decoder rejected: feed it more input.
        r = av_read_frame(s.format, s.packet);
        if (r < 0) {
            // The end of the file, or a truncated one: show what was decoded.
            avcodec_send_packet(s.codec, nullptr);
            s.draining = true;
            continue;
        }
        if (s.packet->stream_index == s.stream) avcodec_send_packet(s.codec, s.packet);
        // A packet the decoder refuses (corrupt data) is skipped, as players do.
        av_packet_unref(s.packet);
    }
}

bool VideoDecoder::seekToStart() {
    if (!state_) return fail("no file open");
    State& s = *state_;
    if (s.holding) {
        av_frame_unref(s.frame);
        s.holding = false;
    }
    if (av_seek_frame(s.format, s.stream, s.startPts, AVSEEK_FLAG_BACKWARD) >= 0) {
        avcodec_flush_buffers(s.codec);
        s.draining = false;
        s.ended = false;
        s.lastTime = -1.0;
        return true;
    }
    // Some containers cannot seek; opening the file again always rewinds.
    const std::string path = path_;
    return open(path);
}

}  // namespace video
