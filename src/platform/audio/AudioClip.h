#pragma once
// A named piece of sound held in memory: 44100 Hz float samples in [-1, 1],
// mono or interleaved stereo. Every sound in the game is synthesized into one
// of these; the device converts it once when it is first played.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace audio {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, int channels, std::vector<float> samples)
        : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), samples_(std::move(samples)) {
        samples_.resize(frames() * static_cast<std::size_t>(channels_));  // drop a torn last frame
    }

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return kSampleRate; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double duration() const { return static_cast<double>(frames()) / kSampleRate; }

    // Interleaved when stereo: left, right, left, right …
    const std::vector<float>& samples() const { return samples_; }
    float sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel % channels_)];
    }

private:
    std::string name_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace audio
