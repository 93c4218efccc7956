#include "TestClip.h"

#include <cstdlib>
#include <memory>
#include <system_error>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace video::test {

namespace {

std::string errorText(const char* step, int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return std::string(step) + ": " + buffer;
}

// Codecs built into libavcodec itself, so any Debian FFmpeg has one of them.
const AVCodec* findEncoder() {
    for (AVCodecID id : {AV_CODEC_ID_MPEG4, AV_CODEC_ID_MJPEG, AV_CODEC_ID_FFV1})
        if (const AVCodec* c = avcodec_find_encoder(id)) return c;
    return nullptr;
}

std::vector<std::uint8_t> paintFrame(const ClipShape& shape, int index) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(shape.width) * shape.height * 3);
    for (int y = 0; y < shape.height; ++y) {
        const Rgb c = y < shape.height / 2 ? topColour(index) : kBottomColour;
        for (int x = 0; x < shape.width; ++x) {
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * shape.width + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
    return rgb;
}

struct Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    ~Encoder() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format && format->pb) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    // Sends one picture (or the end, with nullptr) and writes what comes out.
    std::string send(AVFrame* picture) {
        int r = avcodec_send_frame(codec, picture);
        if (r < 0) return errorText("send frame", r);
        while ((r = avcodec_receive_packet(codec, packet)) == 0) {
            packet->duration = 1;  // one frame; without it mp4 trims the last one
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            r = av_interleaved_write_frame(format, packet);
            if (r < 0) return errorText("write packet", r);
        }
        if (r != AVERROR(EAGAIN) && r != AVERROR_EOF) return errorText("receive packet", r);
        return {};
    }
};

}  // namespace

std::string writeTestClip(const std::filesystem::path& file, const ClipShape& shape) {
    const AVCodec* codec = findEncoder();
    if (!codec) return "no video encoder in this FFmpeg build";
    Encoder e;
    const std::string path = file.string();
    int r = avformat_alloc_output_context2(&e.format, nullptr, nullptr, path.c_str());
    if (r < 0 || !e.format) return errorText("output format", r);

    e.codec = avcodec_alloc_context3(codec);
    e.codec->width = shape.width;
    e.codec->height = shape.height;
    e.codec->time_base = AVRational{1, shape.fps};
    e.codec->framerate = AVRational{shape.fps, 1};
    e.codec->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    e.codec->gop_size = 4;  // a few key frames, so seeking back has somewhere to land
    e.codec->max_b_frames = 0;
    // Near-lossless: the tests compare colours.
    e.codec->flags |= AV_CODEC_FLAG_QSCALE;
    e.codec->global_quality = FF_QP2LAMBDA * 2;
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((r = avcodec_open2(e.codec, codec, nullptr)) < 0) return errorText("open encoder", r);

    e.stream = avformat_new_stream(e.format, nullptr);
    if (!e.stream) return "new stream failed";
    e.stream->time_base = e.codec->time_base;
    if ((r = avcodec_parameters_from_context(e.stream->codecpar, e.codec)) < 0) return errorText("parameters", r);
    if ((r = avio_open(&e.format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) return errorText("open file", r);
    if ((r = avformat_write_header(e.format, nullptr)) < 0) return errorText("write header", r);

    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    e.frame->format = e.codec->pix_fmt;
    e.frame->width = shape.width;
    e.frame->height = shape.height;
    if ((r = av_frame_get_buffer(e.frame, 0)) < 0) return errorText("frame buffer", r);
    e.scaler = sws_getContext(shape.width, shape.height, AV_PIX_FMT_RGB24, shape.width, shape.height,
                              e.codec->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!e.scaler) return "no pixel converter";

    for (int i = 0; i < shape.frames; ++i) {
        if ((r = av_frame_make_writable(e.frame)) < 0) return errorText("writable frame", r);
        const std::vector<std::uint8_t> rgb = paintFrame(shape, i);
        const std::uint8_t* src[4] = {rgb.data(), nullptr, nullptr, nullptr};
        const int srcStride[4] = {shape.width * 3, 0, 0, 0};
        sws_scale(e.scaler, src, srcStride, 0, shape.height, e.frame->data, e.frame->linesize);
        e.frame->pts = i;
        if (std::string err = e.send(e.frame); !err.empty()) return err;
    }
    if (std::string err = e.send(nullptr); !err.empty()) return err;
    if ((r = av_write_trailer(e.format)) < 0) return errorText("write trailer", r);
    return {};
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ironring-video-XXXXXX").string();
    if (const char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace video::test
