/*
 * Levels, fades, saturates, loops and layers float samples, with channels interleaved frame by
 * frame. The level and edge steps overwrite the vector they are given, looping returns a new one,
 * and layering adds to what the buffer already holds. Nothing is kept between calls, but order
 * matters: saturation depends on the level it receives, so the hit and menu recipes normalize
 * before it and again after.
 */
#include "platform/audio/Mixdown.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace audio::mix {

void normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Near-silence is left alone, since dividing by a peak of almost zero would give a huge or
    // infinite gain.
    if (loudest < 1e-9f) return;
    const float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

void fadeIn(std::vector<float>& samples, int channels, double seconds) {
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    const std::size_t n = std::min(frames, static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
    for (std::size_t f = 0; f < n; ++f) {
        const float g = static_cast<float>(f) / static_cast<float>(n);
        // Squaring makes the rise start gently: with n = 4 the gains are 0, 1/16, 1/4 and 9/16.
        for (int c = 0; c < channels; ++c) samples[f * channels + c] *= g * g;
    }
}

void fadeOut(std::vector<float>& samples, int channels, double seconds) {
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    const std::size_t n = std::min(frames, static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        // i = 0 is the last frame, which lands exactly on zero.
        const float g = static_cast<float>(i) / static_cast<float>(n);
        const std::size_t f = frames - 1 - i;
        for (int c = 0; c < channels; ++c) samples[f * channels + c] *= g * g;
    }
}

void softClip(std::vector<float>& samples, float drive) {
    // Dividing by tanh(drive) keeps ±1 at ±1 while quieter samples rise: at drive 1.5, 0.5 becomes
    // about 0.70. The drive must not be zero.
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : samples) s = std::tanh(s * drive) * norm;
}

std::vector<float> crossfadeLoop(const std::vector<float>& rendered, int channels,
                                 std::size_t loopFrames, std::size_t fadeFrames) {
    const std::size_t ch = static_cast<std::size_t>(channels);
    // The rendering must hold the overhang too, as the loop below reads on from loopFrames.
    std::vector<float> out(rendered.begin(), rendered.begin() + static_cast<std::ptrdiff_t>(loopFrames * ch));
    fadeFrames = std::min(fadeFrames, loopFrames);
    for (std::size_t f = 0; f < fadeFrames; ++f) {
        // The half-frame offset keeps both curves symmetrical: two fade frames give x = 0.25 and
        // 0.75.
        const float x = (static_cast<float>(f) + 0.5f) / static_cast<float>(fadeFrames);
        const float in = std::sin(0.5f * 3.14159265f * x);   // the start coming in
        const float over = std::cos(0.5f * 3.14159265f * x); // the overhang going out
        for (std::size_t c = 0; c < ch; ++c)
            out[f * ch + c] = rendered[f * ch + c] * in + rendered[(loopFrames + f) * ch + c] * over;
    }
    return out;
}

void addWrapped(std::vector<float>& buffer, int channels, std::size_t startFrame,
                const std::vector<float>& voice, float gainLeft, float gainRight) {
    const std::size_t ch = static_cast<std::size_t>(channels);
    const std::size_t frames = buffer.size() / ch;
    if (frames == 0) return;
    for (std::size_t i = 0; i < voice.size(); ++i) {
        // In a 100-frame buffer, a voice starting at 98 puts its fourth sample in frame 1.
        const std::size_t f = (startFrame + i) % frames;
        if (ch == 1) {
            buffer[f] += voice[i] * 0.5f * (gainLeft + gainRight);
        } else {
            buffer[f * 2] += voice[i] * gainLeft;
            buffer[f * 2 + 1] += voice[i] * gainRight;
        }
    }
}

}  // namespace audio::mix
