#pragma once
// A named piece of sound held in memory: 44100 Hz float samples in [-1, 1],
// mono or interleaved stereo. Every sound in the game is synthesized into one
// of these; the device converts it once when it is first played.
//
// A clip can also be handed out before it is made (pending): it is silent and
// zero frames long until fill() gives it its samples, on the main thread.
// Whoever holds it keeps the same object, so a sound set up early (a
// template's field, a source's clip) sounds once the clip is there.
#include <cstddef>
#include <memory>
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

    static std::shared_ptr<AudioClip> pending(std::string name) {
        auto clip = std::make_shared<AudioClip>(std::move(name), 1, std::vector<float>{});
        clip->ready_ = false;
        return clip;
    }
    bool ready() const { return ready_; }
    // Gives a pending clip the made clip's sound; it keeps its own name.
    void fill(AudioClip&& made) {
        channels_ = made.channels_;
        samples_ = std::move(made.samples_);
        ready_ = true;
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
    bool ready_ = true;
};

}  // namespace audio
