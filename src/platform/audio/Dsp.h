#pragma once
// The small building blocks the sound recipes are made of: a seeded noise
// source (so every clip comes out identical on every run), filters,
// oscillators and envelope shapes. Everything runs at the clip sample rate.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace audio::dsp {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// xorshift64*: tiny, fast and the same everywhere for a given seed.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint32_t nextBits() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    float uniform() { return static_cast<float>(nextBits() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float white() { return uniform() * 2.0f - 1.0f; }                                      // [-1, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_;
};

// A slowly wandering value in [-1, 1]: new random targets at `rate` per
// second, joined by smooth S-curves (crowd murmur, pitch jitter).
class SmoothRandom {
public:
    SmoothRandom(float rateHz, std::uint64_t seed) : noise_(seed), step_(rateHz / kRate) {
        from_ = noise_.white();
        to_ = noise_.white();
    }
    float next() {
        const float s = phase_ * phase_ * (3.0f - 2.0f * phase_);
        const float v = from_ + (to_ - from_) * s;
        phase_ += step_;
        if (phase_ >= 1.0f) {
            phase_ -= 1.0f;
            from_ = to_;
            to_ = noise_.white();
        }
        return v;
    }

private:
    Noise noise_;
    float step_;
    float phase_ = 0.0f;
    float from_ = 0.0f, to_ = 0.0f;
};

// A one-pole low-pass; cheap smoothing and gentle tone shaping.
class OnePole {
public:
    void setCutoff(float hz) { a_ = 1.0f - std::exp(-kTwoPi * std::clamp(hz, 1.0f, kRate * 0.45f) / kRate); }
    float lowpass(float x) { return y_ += a_ * (x - y_); }
    float highpass(float x) { return x - lowpass(x); }

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

// The classic two-pole filter cookbook (transposed direct form II).
// Coefficients may be changed while running for sweeps.
class Biquad {
public:
    void lowpass(float hz, float q = 0.707f) {
        const auto [c, alpha] = prepare(hz, q);
        set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    void highpass(float hz, float q = 0.707f) {
        const auto [c, alpha] = prepare(hz, q);
        set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    // Unity gain at the centre frequency.
    void bandpass(float hz, float q) {
        const auto [c, alpha] = prepare(hz, q);
        set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
    }
    float process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    struct Prep { float c, alpha; };
    static Prep prepare(float hz, float q) {
        const float w = kTwoPi * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate;
        return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
    }
    void set(float b0, float b1, float b2, float a0, float a1, float a2) {
        b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
    }
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

// A band-limited sawtooth (polyBLEP): buzzy without aliasing whistles, the
// raw material for voices, bass and chord stabs.
class Saw {
public:
    explicit Saw(float startPhase = 0.0f) : phase_(startPhase - std::floor(startPhase)) {}
    float next(float hz) {
        const float dt = std::clamp(hz / kRate, 1e-6f, 0.45f);
        const float y = 2.0f * phase_ - 1.0f - blep(phase_, dt);
        phase_ += dt;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        return y;
    }

private:
    static float blep(float t, float dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }
    float phase_;
};

// A sine whose frequency may change every sample (pitch drops, glides).
class Sine {
public:
    explicit Sine(float startPhase = 0.0f) : phase_(startPhase - std::floor(startPhase)) {}
    float next(float hz) {
        const float y = std::sin(kTwoPi * phase_);
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return y;
    }

private:
    float phase_;
};

// Envelope shapes of time t in seconds.
inline float expDecay(float t, float tau) { return t < 0.0f ? 0.0f : std::exp(-t / tau); }
// A short linear rise (no click) into an exponential fall.
inline float hit(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// 0 → 1 smoothly over [a, b].
inline float smoothStep(float a, float b, float t) {
    const float x = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}
inline float seconds(std::size_t frame) { return static_cast<float>(frame) / kRate; }
inline std::size_t frames(double seconds) { return static_cast<std::size_t>(seconds * AudioClip::kSampleRate + 0.5); }

}  // namespace audio::dsp
