/*
 * Decodes clips made on the spot and compares size, timing and colours with what went into them.
 * The parameterised test plays each clip to its end, then again after a rewind. The other tests
 * hand the decoder missing, non-video and damaged files, and an address that is not a path. The
 * expected colour comes from the same topColour function the clip was painted with, so a frame's
 * index is enough to know what it must show.
 */
#include "platform/video/VideoDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "TestClip.h"

extern "C" {
#include <libavutil/base64.h>
}

namespace video {
namespace {

using test::ClipShape;
using test::Rgb;

constexpr int kTolerance = 24;  // lossy codec, colour conversion both ways

// Rows are taken as packed, four bytes a pixel with no padding: at width 64, pixel (32, 12) starts
// at byte (12 * 64 + 32) * 4 = 3200. Alpha is dropped.
Rgb pixelAt(const VideoFrame& f, int width, int x, int y) {
    const std::uint8_t* p = &f.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult near(Rgb got, Rgb want) {
    auto close = [](int a, int b) { return std::abs(a - b) <= kTolerance; };
    if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b))
        return ::testing::AssertionSuccess();
    // Without int() the stream would print each channel as a character, not a number.
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << ")";
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a decoder opens the file.
    std::ofstream(file, std::ios::binary) << bytes;
}

// The file name's extension also picks the container, so .mkv and .mp4 cases cover different
// formats.
struct ClipCase {
    const char* file;
    ClipShape shape;
};
// The case's name in the test list: the clip, not the bytes of its pointer,
// so the name is the same from one build to the next.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.file; }

class VideoDecoderClip : public ::testing::TestWithParam<ClipCase> {};

// Every frame comes out once, in order, at its time, right way up, in its colours.
TEST_P(VideoDecoderClip, DecodesEveryFrameWithItsTimeAndColours) {
    const ClipCase& c = GetParam();
    test::TempDir dir;
    const auto file = dir / c.file;
    ASSERT_EQ(test::writeTestClip(file, c.shape), "");

    VideoDecoder d;
    ASSERT_TRUE(d.open(file.string())) << d.error();
    EXPECT_EQ(d.width(), c.shape.width);
    EXPECT_EQ(d.height(), c.shape.height);
    EXPECT_NEAR(d.frameRate(), c.shape.fps, 0.01);
    // The margin is just over one frame at 10 fps (0.1 s).
    EXPECT_NEAR(d.duration(), double(c.shape.frames) / c.shape.fps, 0.11);

    VideoFrame f;
    int n = 0;
    // Declared outside the loop because its last value tells whether the clip ended or failed.
    DecodeStatus s;
    while ((s = d.readFrame(f)) == DecodeStatus::Frame) {
        // Fatal on a mismatch, since the pixel reads below index into this buffer.
        ASSERT_EQ(f.rgba.size(), std::size_t(c.shape.width) * c.shape.height * 4);
        EXPECT_NEAR(f.time, double(n) / c.shape.fps, 1e-3) << "frame " << n;
        // A quarter of the way down is the middle of the coloured half, clear of the edge where
        // the colours meet: row 12 of 48, or row 4 of 17. A flipped picture would show grey here.
        EXPECT_TRUE(near(pixelAt(f, c.shape.width, c.shape.width / 2, c.shape.height / 4), test::topColour(n)))
            << "top of frame " << n;
        EXPECT_TRUE(near(pixelAt(f, c.shape.width, 1, c.shape.height - 2), test::kBottomColour))
            << "bottom of frame " << n;
        EXPECT_EQ(f.rgba[3], 255);
        ++n;
    }
    EXPECT_EQ(s, DecodeStatus::EndOfStream) << d.error();
    EXPECT_EQ(n, c.shape.frames);
    EXPECT_TRUE(d.atEnd());
    EXPECT_EQ(d.readFrame(f), DecodeStatus::EndOfStream);  // stays at the end

    // Rewinding plays the whole clip again from its first frame.
    ASSERT_TRUE(d.seekToStart()) << d.error();
    EXPECT_FALSE(d.atEnd());
    int again = 0;
    while (d.readFrame(f) == DecodeStatus::Frame) {
        if (again == 0) {
            EXPECT_NEAR(f.time, 0.0, 1e-3);
            EXPECT_TRUE(near(pixelAt(f, c.shape.width, c.shape.width / 2, 0), test::topColour(0)));
        }
        ++again;
    }
    EXPECT_EQ(again, c.shape.frames);
}

// Odd sizes catch row-stride mistakes in the RGBA conversion.
INSTANTIATE_TEST_SUITE_P(Clips, VideoDecoderClip,
                         ::testing::Values(ClipCase{"clip.mkv", {64, 48, 10, 10}},
                                           ClipCase{"clip.mp4", {64, 48, 10, 10}},
                                           ClipCase{"odd.mkv", {33, 17, 10, 10}},
                                           ClipCase{"fast.mp4", {64, 48, 25, 12}}));

TEST(VideoDecoder, RefusesFilesThatAreNotVideos) {
    test::TempDir dir;
    writeAll(dir / "text.mp4", "this is not a video\n");
    writeAll(dir / "empty.mp4", "");
    // The seed is fixed, so the noise is the same on every run. The shift takes higher bits
    // because the low bits of such a generator repeat quickly.
    std::string noise(64 * 1024, '\0');
    unsigned x = 12345;
    for (char& ch : noise) ch = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
    writeAll(dir / "noise.mkv", noise);

    for (const std::string name : {"missing.mp4", "text.mp4", "empty.mp4", "noise.mkv", ""}) {
        SCOPED_TRACE(name);
        VideoDecoder d;
        // An empty name goes in as an empty path; joined to dir it would name the folder itself.
        EXPECT_FALSE(d.open(name.empty() ? std::string() : (dir / name).string()));
        EXPECT_FALSE(d.error().empty());
        EXPECT_FALSE(d.isOpen());
        VideoFrame f;
        EXPECT_EQ(d.readFrame(f), DecodeStatus::Error);
        EXPECT_FALSE(d.seekToStart());
    }
    VideoDecoder d;
    d.open((dir / "missing.mp4").string());
    EXPECT_NE(d.error().find("No such file"), std::string::npos) << d.error();
}

// A broken download must never crash the player: it either opens and ends
// early, or reports an error.
TEST(VideoDecoder, SurvivesTruncatedAndDamagedFiles) {
    test::TempDir dir;
    ASSERT_EQ(test::writeTestClip(dir / "clip.mkv"), "");
    const std::string bytes = readAll(dir / "clip.mkv");

    std::string damaged = bytes;
    // The first 600 bytes stay whole, then every seventh byte is changed; XOR with a non-zero
    // value never leaves a byte as it was.
    for (std::size_t i = 600; i < damaged.size(); i += 7) damaged[i] ^= 0x5a;
    writeAll(dir / "damaged.mkv", damaged);
    writeAll(dir / "half.mkv", bytes.substr(0, bytes.size() / 2));

    for (const char* name : {"damaged.mkv", "half.mkv"}) {
        SCOPED_TRACE(name);
        VideoDecoder d;
        // Refusing the file is a valid outcome too, as long as a reason is given.
        if (!d.open((dir / name).string())) {
            EXPECT_FALSE(d.error().empty());
            continue;
        }
        VideoFrame f;
        int n = 0;
        DecodeStatus s;
        while ((s = d.readFrame(f)) == DecodeStatus::Frame) {
            ASSERT_EQ(f.rgba.size(), std::size_t(d.width()) * d.height() * 4);
            // Ends the test if the decoder keeps producing frames without reaching an end.
            ASSERT_LT(++n, 100);
        }
        // The undamaged clip has 10 frames, so at least one must be lost.
        EXPECT_LT(n, 10);
        if (s == DecodeStatus::Error) {
            EXPECT_FALSE(d.error().empty());
        }
    }
}

// The path is a file: FFmpeg's other protocols (here an inline data: address
// holding a perfectly good clip) are refused.
TEST(VideoDecoder, OpensLocalFilesOnly) {
    test::TempDir dir;
    ASSERT_EQ(test::writeTestClip(dir / "clip.mkv"), "");
    const std::string bytes = readAll(dir / "clip.mkv");
    // The size macro counts the closing NUL: 10 bytes need 16 characters plus one. The resize
    // below cuts the text at that NUL so it does not end up in the address.
    std::string encoded(AV_BASE64_SIZE(bytes.size()), '\0');
    ASSERT_NE(av_base64_encode(encoded.data(), int(encoded.size()),
                               reinterpret_cast<const std::uint8_t*>(bytes.data()), int(bytes.size())),
              nullptr);
    encoded.resize(encoded.find('\0'));

    VideoDecoder d;
    EXPECT_FALSE(d.open("data:video/x-matroska;base64," + encoded));
    // The same bytes open by path, so the refusal above is down to the address and not the
    // content. It also shows that a decoder can be used again after a failed open.
    EXPECT_TRUE(d.open((dir / "clip.mkv").string())) << d.error();
}

}  // namespace
}  // namespace video
