/*
 * Encodes a run of painted pictures into a video file with FFmpeg. For each frame the caller
 * paints packed RGB, swscale converts it to the encoder's pixel format, and the packets that come
 * out go to the container. Encoder owns the FFmpeg objects, so any early return frees them. Errors
 * come back as text and an empty string means success. On failure a partly written file stays on
 * disk for the caller to deal with.
 */
#include "platform/video/ClipWriter.h"

#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

namespace video {

namespace {

std::string errorText(const char* step, int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return std::string(step) + ": " + buffer;
}

const AVCodec* findEncoder() {
    // In order of preference; the first one this FFmpeg build offers is used.
    for (AVCodecID id : {AV_CODEC_ID_MPEG4, AV_CODEC_ID_MJPEG, AV_CODEC_ID_FFV1})
        if (const AVCodec* c = avcodec_find_encoder(id)) return c;
    return nullptr;
}

struct Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    // Also runs after a setup that stopped halfway, when some members are still null. The file is
    // closed before the context that holds its handle is freed.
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
        // One picture may yield no packet or several, so this reads until the encoder has no more.
        while ((r = avcodec_receive_packet(codec, packet)) == 0) {
            packet->duration = 1;  // one frame; without it mp4 trims the last one
            // The encoder counts in frames, but writing the header may have changed the stream's
            // time base. At 30 fps with a stream base of 1/15360, frame 2 becomes 1024 and the
            // duration 1 becomes 512, which is why the duration is set first.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            r = av_interleaved_write_frame(format, packet);
            if (r < 0) return errorText("write packet", r);
        }
        // EAGAIN means the encoder wants another picture, EOF that it is drained; both are normal
        // ends of the loop.
        if (r != AVERROR(EAGAIN) && r != AVERROR_EOF) return errorText("receive packet", r);
        return {};
    }
};

}  // namespace

std::string writeClip(const std::filesystem::path& file, const ClipShape& shape, const PaintFrame& paint,
                      int quality) {
    if (shape.width <= 0 || shape.height <= 0 || shape.fps <= 0 || shape.frames <= 0) return "empty clip shape";
    const AVCodec* codec = findEncoder();
    if (!codec) return "no video encoder in this FFmpeg build";
    Encoder e;
    const std::string path = file.string();
    // The container is picked by the extension even when the name carries a
    // temporary suffix after it (".mp4.part").
    std::string named = file.extension() == ".part" ? file.stem().string() : path;
    // Only the choice of container uses the trimmed name; "clip.mp4.part" is looked up as
    // "clip.mp4", while avio_open below writes to the full path.
    int r = avformat_alloc_output_context2(&e.format, nullptr, nullptr, named.c_str());
    if (r < 0 || !e.format) return errorText("output format", r);

    e.codec = avcodec_alloc_context3(codec);
    e.codec->width = shape.width;
    e.codec->height = shape.height;
    // One tick is one frame, so the frame index serves as the timestamp.
    e.codec->time_base = AVRational{1, shape.fps};
    e.codec->framerate = AVRational{shape.fps, 1};
    e.codec->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    e.codec->gop_size = 4;  // a few key frames, so seeking back has somewhere to land
    // Without B-frames the packets come out in display order.
    e.codec->max_b_frames = 0;
    e.codec->flags |= AV_CODEC_FLAG_QSCALE;
    // With the QSCALE flag this asks for constant quality, where a lower number means finer
    // pictures and a larger file.
    e.codec->global_quality = FF_QP2LAMBDA * quality;
    // Such containers keep the codec's headers once, in the file header. The encoder must know
    // this before it is opened.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((r = avcodec_open2(e.codec, codec, nullptr)) < 0) return errorText("open encoder", r);

    e.stream = avformat_new_stream(e.format, nullptr);
    if (!e.stream) return "new stream failed";
    e.stream->time_base = e.codec->time_base;
    // Copied after opening, since opening fills in the codec's extra data.
    if ((r = avcodec_parameters_from_context(e.stream->codecpar, e.codec)) < 0) return errorText("parameters", r);
    if ((r = avio_open(&e.format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) return errorText("open file", r);
    if ((r = avformat_write_header(e.format, nullptr)) < 0) return errorText("write header", r);

    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    e.frame->format = e.codec->pix_fmt;
    e.frame->width = shape.width;
    e.frame->height = shape.height;
    // The buffer is sized from the format, width and height set just above.
    if ((r = av_frame_get_buffer(e.frame, 0)) < 0) return errorText("frame buffer", r);
    e.scaler = sws_getContext(shape.width, shape.height, AV_PIX_FMT_RGB24, shape.width, shape.height,
                              e.codec->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!e.scaler) return "no pixel converter";

    // Reused for every frame, so paint finds the previous picture in it and must overwrite
    // whatever changed. 1280×720 takes 2,764,800 bytes.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(shape.width) * shape.height * 3);
    for (int i = 0; i < shape.frames; ++i) {
        // The encoder may still hold a reference to the last picture's buffer; this gives the
        // frame its own before it is overwritten.
        if ((r = av_frame_make_writable(e.frame)) < 0) return errorText("writable frame", r);
        paint(i, rgb.data(), shape);
        const std::uint8_t* src[4] = {rgb.data(), nullptr, nullptr, nullptr};
        const int srcStride[4] = {shape.width * 3, 0, 0, 0};
        sws_scale(e.scaler, src, srcStride, 0, shape.height, e.frame->data, e.frame->linesize);
        e.frame->pts = i;
        if (std::string err = e.send(e.frame); !err.empty()) return err;
    }
    // Drains the packets the encoder still holds, which must be written before the trailer closes
    // the container.
    if (std::string err = e.send(nullptr); !err.empty()) return err;
    if ((r = av_write_trailer(e.format)) < 0) return errorText("write trailer", r);
    return {};
}

}  // namespace video
