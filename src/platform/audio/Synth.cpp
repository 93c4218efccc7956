// Ring effects: the bell, hits, the miss, the menu click and the heartbeat.
#include "platform/audio/Synth.h"

#include <array>
#include <vector>

#include "platform/audio/Dsp.h"
#include "platform/audio/Mixdown.h"

namespace audio::synth {

using namespace audio::dsp;

namespace {

// A body hit: a sine whose pitch falls fast (the thump felt in the chest),
// a low-passed noise slap (glove on skin) and a band of "crack" on top.
struct HitShape {
    float seconds;
    float baseHz, dropHz, dropTau;  // pitch = base + drop·e^(−t/τ)
    float bodyTau;
    float slapCutoff, slapTau, slapLevel;
    float crackHz, crackTau, crackLevel;
    float drive;
    std::uint64_t seed;
};

std::vector<float> renderHit(const HitShape& h) {
    const std::size_t n = frames(h.seconds);
    std::vector<float> out(n);
    Noise noise(h.seed);
    Sine body;
    Biquad slap, crack;
    slap.lowpass(h.slapCutoff, 0.8f);
    crack.bandpass(h.crackHz, 1.2f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = seconds(i);
        const float hz = h.baseHz + h.dropHz * expDecay(t, h.dropTau);
        const float w = noise.white();
        float s = body.next(hz) * hit(t, 0.0015f, h.bodyTau);
        s += slap.process(w) * hit(t, 0.0005f, h.slapTau) * h.slapLevel;
        s += crack.process(w) * hit(t, 0.0005f, h.crackTau) * h.crackLevel;
        out[i] = s;
    }
    mix::normalize(out, 1.0f);
    mix::softClip(out, h.drive);
    mix::normalize(out, 0.9f);
    mix::fadeIn(out, 1, 0.0008);
    mix::fadeOut(out, 1, 0.04);
    return out;
}

}  // namespace

AudioClip bell() {
    // An untuned ring bell: inharmonic partials, the high ones dying first,
    // each paired with a slightly detuned twin so the ring shimmers.
    struct Partial { float ratio, level, tau; };
    constexpr float kFundamental = 640.0f;
    // The low partials ring on for seconds, as a big ring bell's do, and have
    // died away before the clip ends.
    constexpr std::array<Partial, 7> kPartials{{
        {1.00f, 1.00f, 0.62f}, {1.51f, 0.45f, 0.50f}, {2.34f, 0.70f, 0.45f}, {2.93f, 0.35f, 0.36f},
        {3.72f, 0.40f, 0.26f}, {4.87f, 0.22f, 0.18f}, {6.10f, 0.15f, 0.11f},
    }};
    const std::size_t n = frames(3.2);
    std::vector<float> out(n, 0.0f);
    for (std::size_t p = 0; p < kPartials.size(); ++p) {
        const auto& part = kPartials[p];
        const float hz = kFundamental * part.ratio;
        const float beat = 0.7f + 0.45f * static_cast<float>(p);  // beating between the twins, Hz
        Sine a(0.13f * static_cast<float>(p)), b(0.37f * static_cast<float>(p));
        for (std::size_t i = 0; i < n; ++i) {
            const float env = hit(seconds(i), 0.0015f, part.tau);
            out[i] += part.level * env * (a.next(hz) + 0.6f * b.next(hz + beat));
        }
    }
    // The hammer's strike: a bright tick at the very start.
    Noise noise(0xBE11);
    Biquad strike;
    strike.bandpass(4200.0f, 1.5f);
    for (std::size_t i = 0; i < frames(0.03); ++i)
        out[i] += 1.2f * strike.process(noise.white()) * hit(seconds(i), 0.0005f, 0.004f);
    mix::normalize(out, 0.85f);
    mix::fadeIn(out, 1, 0.001);
    mix::fadeOut(out, 1, 0.4);
    return AudioClip("Sounds/Bell", 1, std::move(out));
}

AudioClip punch() {
    return AudioClip("Sounds/Punch", 1,
                     renderHit({.seconds = 0.32f, .baseHz = 58.0f, .dropHz = 110.0f, .dropTau = 0.03f,
                                .bodyTau = 0.045f, .slapCutoff = 6000.0f, .slapTau = 0.012f, .slapLevel = 2.8f,
                                .crackHz = 1300.0f, .crackTau = 0.02f, .crackLevel = 1.4f, .drive = 1.6f,
                                .seed = 0x9A7C4}));
}

AudioClip kick() {
    return AudioClip("Sounds/Kick", 1,
                     renderHit({.seconds = 0.55f, .baseHz = 42.0f, .dropHz = 85.0f, .dropTau = 0.05f,
                                .bodyTau = 0.1f, .slapCutoff = 3500.0f, .slapTau = 0.02f, .slapLevel = 2.4f,
                                .crackHz = 2400.0f, .crackTau = 0.02f, .crackLevel = 1.4f, .drive = 1.8f,
                                .seed = 0x41C6}));
}

AudioClip block() {
    // A glove stopped by a guard: a padded leather pop, higher and shorter
    // than a body hit, with less weight behind it and no crack.
    return AudioClip("Sounds/Block", 1,
                     renderHit({.seconds = 0.2f, .baseHz = 120.0f, .dropHz = 90.0f, .dropTau = 0.015f,
                                .bodyTau = 0.025f, .slapCutoff = 1800.0f, .slapTau = 0.012f, .slapLevel = 2.2f,
                                .crackHz = 700.0f, .crackTau = 0.01f, .crackLevel = 0.5f, .drive = 1.4f,
                                .seed = 0xB10C}));
}

AudioClip whoosh() {
    // Air torn by a fast limb: noise through a band that rises with the swing
    // and falls away after it, a little like a passing car.
    constexpr float kPeak = 0.13f;  // seconds into the swing where it is loudest
    const std::size_t n = frames(0.42);
    std::vector<float> out(n);
    Noise noise(0x3005);
    Biquad band1, band2;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = seconds(i);
        const float env = t < kPeak ? (t / kPeak) * (t / kPeak) : expDecay(t - kPeak, 0.07f);
        if (i % 16 == 0) {
            const float hz = 350.0f + 1900.0f * env;
            band1.bandpass(hz, 1.6f);
            band2.bandpass(hz * 1.08f, 1.6f);
        }
        out[i] = band2.process(band1.process(noise.white())) * env;
    }
    mix::normalize(out, 0.7f);
    mix::fadeIn(out, 1, 0.002);
    mix::fadeOut(out, 1, 0.05);
    return AudioClip("Sounds/Whoosh", 1, std::move(out));
}

AudioClip click() {
    // A crisp, short tick with a little tone so it reads as "button" not "noise".
    const std::size_t n = frames(0.05);
    std::vector<float> out(n);
    Noise noise(0xC11C);
    Sine high, low;
    Biquad tick;
    tick.highpass(3000.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = seconds(i);
        out[i] = high.next(2300.0f) * hit(t, 0.0003f, 0.004f) + 0.5f * low.next(1150.0f) * hit(t, 0.0003f, 0.009f) +
                 0.4f * tick.process(noise.white()) * hit(t, 0.0002f, 0.0015f);
    }
    mix::normalize(out, 0.5f);
    mix::fadeIn(out, 1, 0.0003);
    mix::fadeOut(out, 1, 0.012);
    return AudioClip("Sounds/Click", 1, std::move(out));
}

AudioClip heartbeat() {
    // Two soft low thumps, "lub" then a lighter "dub", then rest: a heart
    // racing at 86 beats a minute, as a fighter's on the edge of a knock-out
    // does. The loop point falls in the rest, so it repeats without a seam.
    // A second harmonic keeps it audible on small speakers that drop the lows.
    struct Beat { float at, baseHz, dropHz, attack, tau, level; };
    constexpr std::array<Beat, 2> kBeats{{{0.02f, 48.0f, 22.0f, 0.012f, 0.055f, 1.0f},
                                          {0.25f, 60.0f, 26.0f, 0.010f, 0.045f, 0.75f}}};
    const std::size_t n = frames(0.7);
    std::vector<float> out(n, 0.0f);
    for (const auto& beat : kBeats) {
        Sine fundamental, second;
        for (std::size_t i = frames(beat.at); i < n; ++i) {
            const float t = seconds(i) - beat.at;
            const float hz = beat.baseHz + beat.dropHz * expDecay(t, 0.03f);
            const float env = hit(t, beat.attack, beat.tau) * beat.level;
            out[i] += env * (fundamental.next(hz) + 0.35f * second.next(2.0f * hz));
        }
    }
    OnePole soften;
    soften.setCutoff(260.0f);
    for (float& s : out) s = soften.lowpass(s);
    mix::normalize(out, 0.85f);
    mix::fadeOut(out, 1, 0.02);
    return AudioClip("Sounds/Heartbeat", 1, std::move(out));
}

}  // namespace audio::synth
