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
#include <cstdint>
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
        deviceSamples_ = std::move(made.deviceSamples_);
        ready_ = true;
    }

    // The sound as the audio device plays it: 16-bit, stereo, interleaved,
    // at the clip's rate. Made once (prepareForDevice), on whichever thread
    // makes the clip, so the main thread does not convert long pieces when
    // they are first played. Null until then.
    using DeviceSamples = std::vector<std::int16_t>;
    void prepareForDevice() {
        if (deviceSamples_ || !ready_) return;
        auto out = std::make_shared<DeviceSamples>();
        out->resize(frames() * 2);
        auto to16 = [](float s) -> std::int16_t {
            if (!(s == s)) return 0;  // NaN
            const float c = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
            const float scaled = c * 32767.0f;
            return static_cast<std::int16_t>(scaled < 0.0f ? scaled - 0.5f : scaled + 0.5f);
        };
        const std::size_t n = frames();
        for (std::size_t f = 0; f < n; ++f) {
            const float l = samples_[f * static_cast<std::size_t>(channels_)];
            const float r = channels_ == 2 ? samples_[f * 2 + 1] : l;
            (*out)[f * 2] = to16(l);
            (*out)[f * 2 + 1] = to16(r);
        }
        deviceSamples_ = std::move(out);
    }
    const std::shared_ptr<const DeviceSamples>& deviceSamples() const { return deviceSamples_; }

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
    std::shared_ptr<const DeviceSamples> deviceSamples_;
    bool ready_ = true;
};

}  // namespace audio
