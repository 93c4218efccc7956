#pragma once
// The short ramps a mixer channel takes instead of a jump in level: a sound
// stopped early, paused or resumed slides its gain over 20 ms, sample by
// sample, so it never starts or stops mid-wave (a click).
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace audio {

inline constexpr int kRampFrames = AudioClip::kSampleRate / 50;  // 20 ms

// Scales interleaved 16-bit stereo frames by a gain that moves one step of
// 1 / rampFrames a frame towards `target` (0 or 1), from `gain`; each frame
// is scaled before the step. Returns the gain reached. Once at the target it
// stays there: a ramp at 0 silences, a ramp at 1 passes the sound as it is.
inline float rampStereo16(std::int16_t* samples, int frames, float gain, float target, int rampFrames = kRampFrames) {
    const float step = 1.0f / static_cast<float>(rampFrames);
    for (int f = 0; f < frames; ++f) {
        if (gain == 1.0f && target == 1.0f) return gain;  // nothing left to do in this buffer
        samples[2 * f] = static_cast<std::int16_t>(static_cast<float>(samples[2 * f]) * gain);
        samples[2 * f + 1] = static_cast<std::int16_t>(static_cast<float>(samples[2 * f + 1]) * gain);
        if (gain < target) gain = gain + step >= target ? target : gain + step;
        else if (gain > target) gain = gain - step <= target ? target : gain - step;
    }
    return gain;
}

}  // namespace audio
