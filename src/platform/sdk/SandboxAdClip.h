#pragma once
// The sandbox networks' video creative: a short looping clip made once with
// FFmpeg's encoder into the data folder, so no media file ships with the game.
// It plays behind the test ad's labels for the video formats in a window.
#include <filesystem>
#include <string>

#include "platform/video/ClipWriter.h"

namespace sdk {

inline constexpr const char* kSandboxAdClipName = "sandbox-ad-clip.mp4";
video::ClipShape sandboxAdClipShape();  // 480×270, 24 fps, 3 s

// Makes the clip at `file` unless a file is already there. Written under a
// temporary name and renamed, so a half-made clip is never played. Returns
// the reason on failure, empty on success.
std::string makeSandboxAdClip(const std::filesystem::path& file);

}  // namespace sdk
