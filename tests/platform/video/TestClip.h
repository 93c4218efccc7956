#pragma once
// A tiny video made at test time with FFmpeg's own encoder (the game's clip writer), so no media file
// lives in the repository. Each frame's top half is a known colour that
// changes every frame; the bottom half is always the same grey, which shows
// up a picture turned upside down.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/video/ClipWriter.h"

namespace video::test {

struct Rgb {
    std::uint8_t r, g, b;
};

using ClipShape = video::ClipShape;

inline constexpr Rgb kBottomColour{128, 128, 128};
inline constexpr std::array<Rgb, 5> kTopColours{{
    {220, 30, 30}, {30, 200, 40}, {30, 40, 220}, {240, 240, 240}, {20, 20, 20}}};
inline Rgb topColour(int frame) { return kTopColours[static_cast<std::size_t>(frame) % kTopColours.size()]; }

// Writes the clip (the container follows the extension, e.g. .mkv or .mp4).
// Returns the reason on failure, empty on success.
std::string writeTestClip(const std::filesystem::path& file, const ClipShape& shape = {});

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace video::test
