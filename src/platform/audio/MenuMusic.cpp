// The menu theme: eight bars in A minor at 126 BPM, four-on-the-floor drums,
// a driving eighth-note bass and off-beat chord stabs, with an arpeggio
// joining for the second half. 126 BPM makes a beat exactly 21000 samples,
// so the loop length is exact; every note is written into the loop with
// wrap-around, so tails that ring past the end carry on at the start and the
// loop has no seam.
#include <array>
#include <cmath>
#include <vector>

#include "platform/audio/Dsp.h"
#include "platform/audio/Mixdown.h"
#include "platform/audio/Synth.h"

namespace audio::synth {

using namespace audio::dsp;

namespace {

constexpr std::size_t kBeat = 21000;  // frames per beat at 126 BPM
constexpr std::size_t kSixteenth = kBeat / 4;
constexpr std::size_t kBar = kBeat * 4;
constexpr int kBars = 8;

float midiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

struct Chord {
    int bass;                  // MIDI note of the root, low
    std::array<int, 3> tones;  // the stab voicing, around middle C
};
// Am F C G | Am F G E: the E major at the end pulls back into the top.
constexpr std::array<Chord, kBars> kProgression{{
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}, {40, {56, 59, 64}},
}};

std::vector<float> drumKick() {
    std::vector<float> v(frames(0.34));
    Sine osc;
    Noise noise(0x6B1C);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = seconds(i);
        v[i] = osc.next(56.0f + 110.0f * expDecay(t, 0.025f)) * hit(t, 0.001f, 0.085f) +
               0.25f * noise.white() * hit(t, 0.0003f, 0.002f);
    }
    mix::softClip(v, 1.5f);
    mix::fadeOut(v, 1, 0.03);
    return v;
}

std::vector<float> drumSnare() {
    std::vector<float> v(frames(0.26));
    Sine tone;
    Noise noise(0x5AE7);
    Biquad rattle;
    rattle.highpass(1600.0f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = seconds(i);
        v[i] = 0.6f * tone.next(185.0f + 40.0f * expDecay(t, 0.01f)) * hit(t, 0.001f, 0.045f) +
               0.8f * rattle.process(noise.white()) * hit(t, 0.001f, 0.075f);
    }
    mix::fadeOut(v, 1, 0.03);
    return v;
}

std::vector<float> drumHat(float seconds_, float tau, std::uint64_t seed) {
    std::vector<float> v(frames(seconds_));
    Noise noise(seed);
    Biquad air, sizzle;
    air.highpass(7000.0f);
    sizzle.bandpass(10000.0f, 1.5f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float w = noise.white();
        v[i] = (air.process(w) + 0.5f * sizzle.process(w)) * hit(seconds(i), 0.0005f, tau);
    }
    mix::fadeOut(v, 1, 0.01);
    return v;
}

std::vector<float> drumCrash() {
    std::vector<float> v(frames(1.6));
    Noise noise(0xC7A5);
    Biquad air;
    air.highpass(4500.0f);
    std::array<Sine, 4> ring{Sine(0.1f), Sine(0.4f), Sine(0.7f), Sine(0.9f)};
    constexpr std::array<float, 4> kRing{3150.0f, 4720.0f, 5310.0f, 6880.0f};
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = seconds(i);
        float metal = 0.0f;
        for (std::size_t k = 0; k < ring.size(); ++k) metal += ring[k].next(kRing[k]);
        v[i] = (air.process(noise.white()) + 0.05f * metal) * hit(t, 0.002f, 0.45f);
    }
    mix::fadeOut(v, 1, 0.2);
    return v;
}

// A saw bass with a plucky filter, doubled by a sine an octave down for weight.
std::vector<float> bassNote(float hz, float length) {
    std::vector<float> v(frames(length + 0.03));
    Saw saw;
    Sine sub;
    Biquad filter;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = seconds(i);
        if (i % 16 == 0) filter.lowpass(260.0f + 1600.0f * expDecay(t, 0.05f), 1.2f);
        const float gate = 1.0f - smoothStep(length, length + 0.03f, t);
        v[i] = (0.8f * filter.process(saw.next(hz)) + 0.5f * sub.next(hz * 0.5f)) * hit(t, 0.003f, 0.35f) * gate;
    }
    return v;
}

// One side of a chord stab: each tone is two saws detuned apart, bright at
// the hit and closing quickly. The two sides detune differently for width.
std::vector<float> stab(const Chord& chord, float detuneCents, float startPhase) {
    std::vector<float> v(frames(0.24));
    std::vector<Saw> saws;
    std::vector<float> hz;
    for (int tone : chord.tones) {
        for (float cents : {-detuneCents, detuneCents}) {
            saws.emplace_back(startPhase + static_cast<float>(saws.size()) * 0.17f);
            hz.push_back(midiHz(tone) * std::pow(2.0f, cents / 1200.0f));
        }
    }
    Biquad filter;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = seconds(i);
        if (i % 16 == 0) filter.lowpass(700.0f + 4200.0f * expDecay(t, 0.045f), 0.9f);
        float s = 0.0f;
        for (std::size_t k = 0; k < saws.size(); ++k) s += saws[k].next(hz[k]);
        v[i] = filter.process(s) * hit(t, 0.002f, 0.1f);
    }
    mix::fadeOut(v, 1, 0.03);
    return v;
}

std::vector<float> pluck(float hz) {
    std::vector<float> v(frames(0.2));
    Saw saw;
    Biquad filter;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float t = seconds(i);
        if (i % 16 == 0) filter.lowpass(900.0f + 3000.0f * expDecay(t, 0.03f), 2.0f);
        v[i] = filter.process(saw.next(hz)) * hit(t, 0.002f, 0.07f);
    }
    mix::fadeOut(v, 1, 0.03);
    return v;
}

}  // namespace

AudioClip menuMusic() {
    std::vector<float> song(kBar * kBars * 2, 0.0f);
    auto put = [&song](std::size_t at, const std::vector<float>& voice, float level, float pan = 0.5f) {
        const float angle = pan * 0.5f * kPi;
        mix::addWrapped(song, 2, at, voice, level * std::cos(angle) * 1.414f, level * std::sin(angle) * 1.414f);
    };

    const auto kickSound = drumKick(), snareSound = drumSnare(), crashSound = drumCrash();
    const auto closedHat = drumHat(0.06f, 0.018f, 0x4A7), openHat = drumHat(0.3f, 0.1f, 0x0BE4);

    for (int bar = 0; bar < kBars; ++bar) {
        const std::size_t b = kBar * static_cast<std::size_t>(bar);
        const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
        const bool secondHalf = bar >= kBars / 2;
        if (bar % 4 == 0) put(b, crashSound, 0.22f, 0.6f);

        // Drums: kick on every beat, snare on two and four, sixteenth hats
        // leaning on the off-beats, an open hat into each bar's last beat,
        // and a snare roll to turn the loop around.
        for (int beat = 0; beat < 4; ++beat) put(b + kBeat * static_cast<std::size_t>(beat), kickSound, 0.7f);
        put(b + kBeat, snareSound, 0.55f, 0.48f);
        put(b + kBeat * 3, snareSound, 0.55f, 0.48f);
        for (int s = 0; s < 16; ++s) {
            const std::size_t at = b + kSixteenth * static_cast<std::size_t>(s);
            if (s == 14) put(at, openHat, 0.18f, 0.62f);
            else put(at, closedHat, s % 4 == 2 ? 0.22f : 0.12f, 0.62f);
        }
        if (bar == kBars - 1)
            for (int s = 12; s < 16; ++s)
                put(b + kSixteenth * static_cast<std::size_t>(s), snareSound, 0.25f + 0.08f * static_cast<float>(s - 12), 0.45f);

        // Bass: driving eighths on the root, jumping up an octave on the off-beats of two and four.
        constexpr std::array<int, 8> kBassLine{0, 0, 0, 12, 0, 0, 7, 12};
        for (std::size_t e = 0; e < kBassLine.size(); ++e)
            put(b + kSixteenth * 2 * e, bassNote(midiHz(chord.bass + kBassLine[e]), 0.2f), 0.5f);

        // Stabs on every off-beat eighth, each side detuned its own way.
        const auto left = stab(chord, 7.0f, 0.0f), right = stab(chord, 11.0f, 0.5f);
        for (int beat = 0; beat < 4; ++beat) {
            const std::size_t at = b + kBeat * static_cast<std::size_t>(beat) + kSixteenth * 2;
            mix::addWrapped(song, 2, at, left, 0.3f, 0.06f);
            mix::addWrapped(song, 2, at, right, 0.06f, 0.3f);
        }

        // Second half: a sixteenth-note arpeggio through the chord, an octave up.
        if (secondHalf) {
            constexpr std::array<int, 8> kArp{0, 1, 2, 1, 0, 2, 1, 2};
            for (int s = 0; s < 16; ++s) {
                const int tone = chord.tones[static_cast<std::size_t>(kArp[static_cast<std::size_t>(s % 8)])] + 12;
                put(b + kSixteenth * static_cast<std::size_t>(s), pluck(midiHz(tone)), s % 4 == 0 ? 0.13f : 0.09f,
                    s % 2 == 0 ? 0.35f : 0.65f);
            }
        }
    }
    mix::normalize(song, 1.0f);
    mix::softClip(song, 1.4f);
    mix::normalize(song, 0.8f);
    return AudioClip("Music/Menu", 2, std::move(song));
}

}  // namespace audio::synth
