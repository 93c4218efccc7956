// The fighters' cries. A buzzy glottal source (a band-limited sawtooth, with
// breath noise mixed in) goes through three vowel formants; the pitch, level,
// breath and vowel each follow a contour over the cry.
#include <functional>
#include <vector>

#include "platform/audio/Dsp.h"
#include "platform/audio/Mixdown.h"
#include "platform/audio/Synth.h"

namespace audio::synth {

using namespace audio::dsp;

namespace {

struct Vowel { float f1, f2, f3; };
// Adult male formant centres, Hz.
constexpr Vowel kAh{730.0f, 1090.0f, 2440.0f};   // "ha"
constexpr Vowel kUh{640.0f, 1190.0f, 2390.0f};   // "uh"
constexpr Vowel kOh{570.0f, 840.0f, 2410.0f};    // "oh"
constexpr Vowel kOo{340.0f, 870.0f, 2240.0f};    // "oo"
constexpr Vowel kEr{500.0f, 1500.0f, 2500.0f};   // the relaxed "uh" at the end of a grunt

using Contour = std::function<float(float t)>;

struct Cry {
    float seconds;
    Vowel from, to;
    Contour morph;   // 0 = from, 1 = to
    Contour pitch;   // Hz
    Contour level;   // voice loudness
    Contour breath;  // share of noise in the source, 0..1
    float tremble;   // pitch jitter depth
    float drive;     // strain
    std::uint64_t seed;
};

std::vector<float> renderCry(const Cry& cry) {
    const std::size_t n = frames(cry.seconds);
    std::vector<float> out(n);
    Noise noise(cry.seed);
    SmoothRandom jitter(11.0f, cry.seed + 1), shimmer(23.0f, cry.seed + 2);
    Saw glottis;
    OnePole tilt;  // the glottal pulse falls off faster than a plain sawtooth
    tilt.setCutoff(1800.0f);
    Biquad f1, f2, f3;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = seconds(i);
        if (i % 32 == 0) {
            const float m = std::clamp(cry.morph(t), 0.0f, 1.0f);
            auto at = [m](float a, float b) { return a + (b - a) * m; };
            const float c1 = at(cry.from.f1, cry.to.f1), c2 = at(cry.from.f2, cry.to.f2), c3 = at(cry.from.f3, cry.to.f3);
            f1.bandpass(c1, c1 / 90.0f);
            f2.bandpass(c2, c2 / 110.0f);
            f3.bandpass(c3, c3 / 160.0f);
        }
        const float hz = cry.pitch(t) * (1.0f + cry.tremble * jitter.next());
        const float b = std::clamp(cry.breath(t), 0.0f, 1.0f);
        const float voiced = tilt.lowpass(glottis.next(hz)) * (1.0f - b);
        const float source = voiced + noise.white() * b * 0.6f;
        const float shaped = f1.process(source) + 0.7f * f2.process(source) + 0.4f * f3.process(source);
        out[i] = (shaped + 0.15f * voiced) * cry.level(t) * (1.0f + 0.08f * shimmer.next());
    }
    mix::normalize(out, 1.0f);
    mix::softClip(out, cry.drive);
    Biquad offset;  // straining a lopsided wave shifts it off centre; take that back out
    offset.highpass(70.0f);
    for (float& s : out) s = offset.process(s);
    mix::normalize(out, 0.85f);
    mix::fadeIn(out, 1, 0.004);
    mix::fadeOut(out, 1, 0.03);
    return out;
}

// A glide from a to b that settles with time constant tau.
float glide(float a, float b, float tau, float t) { return b + (a - b) * std::exp(-t / tau); }

}  // namespace

AudioClip cryHurt() {
    // "Uhh!": air knocked out, a tight throat, quickly gone.
    return AudioClip("Sounds/CryHurt", 1,
                     renderCry({.seconds = 0.34f, .from = kUh, .to = kEr,
                                .morph = [](float t) { return smoothStep(0.05f, 0.3f, t); },
                                .pitch = [](float t) { return glide(175.0f, 118.0f, 0.09f, t); },
                                .level = [](float t) { return hit(t, 0.015f, 0.11f); },
                                .breath = [](float t) { return 0.3f + 0.5f * smoothStep(0.12f, 0.34f, t); },
                                .tremble = 0.025f, .drive = 2.2f, .seed = 0x4027}));
}

AudioClip cryShout() {
    // "Ha!": an aspirated "h", then an open, forceful vowel that rises and drops.
    return AudioClip("Sounds/CryShout", 1,
                     renderCry({.seconds = 0.46f, .from = kAh, .to = kUh,
                                .morph = [](float t) { return smoothStep(0.2f, 0.45f, t); },
                                .pitch = [](float t) { return 175.0f + 70.0f * std::exp(-((t - 0.12f) * (t - 0.12f)) / 0.006f); },
                                .level = [](float t) { return smoothStep(0.0f, 0.05f, t) * (1.0f - smoothStep(0.22f, 0.46f, t)); },
                                .breath = [](float t) { return 1.0f - 0.8f * smoothStep(0.04f, 0.09f, t); },
                                .tremble = 0.02f, .drive = 2.8f, .seed = 0x5A07}));
}

AudioClip cryKO() {
    // "Aaohhh…": the groan of someone who is not getting up, the mouth
    // closing from an open cry to a hollow moan, pitch sinking, the voice
    // trembling and only at the very end turning to breath.
    return AudioClip("Sounds/CryKO", 1,
                     renderCry({.seconds = 1.1f, .from = kAh, .to = kOo,
                                .morph = [](float t) { return smoothStep(0.1f, 0.9f, t); },
                                .pitch = [](float t) { return glide(165.0f, 92.0f, 0.45f, t); },
                                .level = [](float t) { return smoothStep(0.0f, 0.08f, t) * (1.0f - smoothStep(0.5f, 1.1f, t)); },
                                .breath = [](float t) { return 0.12f + 0.3f * smoothStep(0.7f, 1.1f, t); },
                                .tremble = 0.05f, .drive = 1.6f, .seed = 0x0C0}));
}

}  // namespace audio::synth
