#pragma once
// Writes a short silent video from pictures painted in memory, with one of the
// encoders built into FFmpeg itself (MPEG-4 part 2, else MJPEG, else FFV1), so
// any FFmpeg build can make it. The sandbox ad networks make their video
// creative with it, and the tests and benchmarks their clips.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace video {

struct ClipShape {
    int width = 64;
    int height = 48;
    int fps = 10;
    int frames = 10;
};

// Fills one RGB picture (width * height * 3 bytes, rows top to bottom).
using PaintFrame = std::function<void(int frame, std::uint8_t* rgb, const ClipShape& shape)>;

// The container follows the extension (.mp4, .mkv …). `quality` is the
// encoder's quantiser: 2 is near-lossless, 6 or so is plenty for a picture.
// Returns the reason on failure, empty on success. The file is written in
// place; write to a temporary name and rename for an atomic result.
std::string writeClip(const std::filesystem::path& file, const ClipShape& shape, const PaintFrame& paint,
                      int quality = 2);

}  // namespace video
