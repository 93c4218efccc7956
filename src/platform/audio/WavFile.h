#pragma once
// Clips as WAV files: 32-bit float samples, so a clip read back is exactly
// the clip written. The game keeps its long synthesized clips this way in the
// data folder; tools and tests write them out to listen to.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"

namespace audio {

std::string wavFileBytes(const AudioClip& clip);
// Through a temporary name and a rename: a half-written file is never read.
bool writeWav(const std::filesystem::path& file, const AudioClip& clip);
// The clip in the file, named `name`; none for a missing file or anything
// that is not a float WAV at the clip rate (`problem` says what).
std::optional<AudioClip> readWav(const std::filesystem::path& file, const std::string& name, std::string* problem = nullptr);

}  // namespace audio
