// The crowd around the ring: a murmuring arena that loops under every bout,
// and the roar (whistles, claps) when something big lands.
#include <cmath>
#include <vector>

#include "platform/audio/Dsp.h"
#include "platform/audio/Mixdown.h"
#include "platform/audio/Synth.h"

namespace audio::synth {

using namespace audio::dsp;

namespace {

// One talker in the crowd: a buzzy voice, with some breath in it, through two
// formants that wander (changing vowels) and a syllable-rate level that
// comes and goes. Many of them together become babble.
class Talker {
public:
    Talker(Noise& pick, float lowHz, float highHz)
        : pitch_(pick.range(lowHz, highHz)),
          pan_(pick.range(0.12f, 0.88f) * 0.5f * kPi),
          saw_(pick.uniform()),
          noise_(pick.nextBits() | 1u),
          vowel_(pick.range(2.0f, 4.0f), pick.nextBits()),
          syllable_(pick.range(3.0f, 6.0f), pick.nextBits()),
          presence_(pick.range(0.2f, 0.5f), pick.nextBits()),
          intonation_(pick.range(1.0f, 2.0f), pick.nextBits()),
          jitter_(7.0f, pick.nextBits()),
          hissHz_(pick.range(3200.0f, 6000.0f)) {
        third_.bandpass(pick.range(2400.0f, 3100.0f), 6.0f);
        hiss_.bandpass(hissHz_, 1.5f);
    }

    // `excitement` in [0, 1] raises the pitch, opens the vowels and evens out
    // the syllables into a sustained shout.
    float next(float excitement) {
        if (counter_++ % 32 == 0) {
            // Excited voices open up ("ah", "oh") but keep their own
            // colour, so a roaring crowd never collapses onto one note.
            const float v = 0.5f + 0.5f * vowel_.next();
            const float closed = 320.0f + 480.0f * v, open = 620.0f + 260.0f * v;
            first_.bandpass(closed + (open - closed) * excitement, 4.0f);
            second_.bandpass(900.0f + 1300.0f * v, 5.0f);
        } else {
            vowel_.next();
        }
        // Speech and yells both glide in pitch; steady pitches would add up to audible drones.
        const float glide = (0.12f + 0.1f * excitement) * intonation_.next();
        const float hz = pitch_ * (1.0f + 0.6f * excitement) * (1.0f + glide) * (1.0f + 0.03f * jitter_.next());
        const float breath = noise_.white();
        const float source = 0.7f * saw_.next(hz) + 0.3f * breath;
        const float syllable = std::max(0.0f, syllable_.next());
        const float talking = 0.5f + 0.5f * presence_.next();
        const float level = talking * (syllable * (1.0f - excitement) + 0.8f * excitement);
        // Consonants ("s", "t", "sh") fall between the syllables: bursts of
        // hiss that carry the babble up into the highs.
        const float consonant = talking * std::max(0.0f, 0.35f - syllable) * (1.0f - 0.5f * excitement);
        return (first_.process(source) + 0.6f * second_.process(source) + 0.35f * third_.process(source)) * level +
               0.5f * hiss_.process(breath) * consonant;
    }
    float left() const { return std::cos(pan_); }
    float right() const { return std::sin(pan_); }

private:
    float pitch_;
    float pan_;
    Saw saw_;
    Noise noise_;
    SmoothRandom vowel_, syllable_, presence_, intonation_, jitter_;
    float hissHz_;
    Biquad first_, second_, third_, hiss_;
    unsigned counter_ = 0;
};

// The room under the voices: decorrelated rumble on each side.
class RoomBed {
public:
    explicit RoomBed(std::uint64_t seed) : left_(seed), right_(seed * 31 + 7) {
        lowL_.highpass(70.0f);
        lowR_.highpass(70.0f);
    }
    void setBrightness(float hz) {
        toneL_.lowpass(hz);
        toneR_.lowpass(hz);
    }
    float nextLeft() { return toneL_.process(lowL_.process(left_.white())); }
    float nextRight() { return toneR_.process(lowR_.process(right_.white())); }

private:
    Noise left_, right_;
    Biquad lowL_, lowR_, toneL_, toneR_;
};

}  // namespace

AudioClip crowd() {
    // Rendered half a second long and folded back onto the start, so the
    // four-second loop never audibly restarts. The swells are periodic in
    // exactly four seconds, so the fold matches their level too.
    constexpr double kLoop = 4.0, kFold = 0.5;
    constexpr int kTalkers = 32;
    const std::size_t loop = frames(kLoop), total = loop + frames(kFold);
    Noise pick(0xC40D);
    std::vector<Talker> talkers;
    for (int i = 0; i < kTalkers; ++i) talkers.emplace_back(pick, 95.0f, 240.0f);
    RoomBed bed(0xBED);
    bed.setBrightness(1100.0f);

    std::vector<float> rendered(total * 2);
    for (std::size_t f = 0; f < total; ++f) {
        const float t = seconds(f);
        const float phase = kTwoPi * t / static_cast<float>(kLoop);
        const float swell = 0.78f + 0.14f * std::sin(phase) + 0.08f * std::sin(2.0f * phase + 1.3f);
        float l = 0.9f * bed.nextLeft(), r = 0.9f * bed.nextRight();
        for (auto& talker : talkers) {
            const float v = talker.next(0.0f);
            l += v * talker.left();
            r += v * talker.right();
        }
        rendered[f * 2] = l * swell;
        rendered[f * 2 + 1] = r * swell;
    }
    auto out = mix::crossfadeLoop(rendered, 2, loop, frames(kFold));
    mix::normalize(out, 0.5f);  // a bed under everything else, not a feature
    return AudioClip("Sounds/Crowd", 2, std::move(out));
}

AudioClip cheer() {
    // Voices, claps and whistles are each rendered and levelled on their own,
    // then mixed, so their balance does not depend on how loud a sum happens to be.
    constexpr float kLength = 3.6f;
    const std::size_t n = frames(kLength);
    // The roar builds for a second, holds, and dies away.
    auto energy = [](float t) { return (0.25f + 0.75f * smoothStep(0.0f, 1.1f, t)) * (1.0f - smoothStep(2.3f, kLength, t)); };

    Noise pick(0xC4EE);
    std::vector<Talker> talkers;
    for (int i = 0; i < 24; ++i) talkers.emplace_back(pick, 120.0f, 260.0f);
    RoomBed bed(0xBEEF);
    std::vector<float> voices(n * 2, 0.0f);
    for (std::size_t f = 0; f < n; ++f) {
        const float t = seconds(f);
        const float e = energy(t);
        if (f % 64 == 0) bed.setBrightness(600.0f + 2200.0f * e);
        float l = 0.9f * bed.nextLeft(), r = 0.9f * bed.nextRight();
        for (auto& talker : talkers) {
            const float v = talker.next(e);
            l += v * talker.left();
            r += v * talker.right();
        }
        voices[f * 2] = l * e;
        voices[f * 2 + 1] = r * e;
    }
    mix::normalize(voices, 1.0f);

    // Claps: short bright bursts, denser as the roar grows.
    std::vector<float> claps(n * 2, 0.0f);
    Noise clapNoise(0xC1A9);
    for (float t = 0.05f; t < kLength - 0.3f; t += clapNoise.range(0.005f, 0.05f) / std::max(0.2f, energy(t))) {
        std::vector<float> clap(frames(0.03));
        Biquad band;
        band.bandpass(clapNoise.range(1100.0f, 2200.0f), 1.0f);
        for (std::size_t i = 0; i < clap.size(); ++i)
            clap[i] = band.process(clapNoise.white()) * hit(seconds(i), 0.0006f, 0.006f);
        const float pan = clapNoise.range(0.1f, 0.9f) * 0.5f * kPi;
        const float level = energy(t) * clapNoise.range(0.5f, 1.0f);
        mix::addWrapped(claps, 2, frames(t), clap, level * std::cos(pan), level * std::sin(pan));
    }
    mix::normalize(claps, 1.0f);

    // Whistles: a few fans with fingers in their mouths, some gliding up and
    // down ("wolf" whistles), some held with a wobble.
    std::vector<float> whistles(n * 2, 0.0f);
    Noise whistleNoise(0x3415);
    for (int w = 0; w < 5; ++w) {
        const float at = whistleNoise.range(0.4f, 2.2f);
        const float length = whistleNoise.range(0.3f, 0.7f);
        const float hz = whistleNoise.range(2000.0f, 3100.0f);
        const bool glide = w % 2 == 0;
        std::vector<float> tone(frames(length));
        Sine osc;
        Biquad breath;
        breath.bandpass(hz, 8.0f);
        for (std::size_t i = 0; i < tone.size(); ++i) {
            const float t = seconds(i), x = t / length;
            const float bend = glide ? 1.0f + 0.35f * std::sin(kPi * x) - 0.2f * x : 1.0f + 0.015f * std::sin(kTwoPi * 6.0f * t);
            const float env = smoothStep(0.0f, 0.04f, t) * (1.0f - smoothStep(length - 0.08f, length, t));
            tone[i] = env * (osc.next(hz * bend) + 0.3f * breath.process(whistleNoise.white()));
        }
        const float pan = whistleNoise.range(0.2f, 0.8f) * 0.5f * kPi;
        const float level = whistleNoise.range(0.6f, 1.0f);
        mix::addWrapped(whistles, 2, frames(at), tone, level * std::cos(pan), level * std::sin(pan));
    }
    mix::normalize(whistles, 1.0f);

    std::vector<float> out(n * 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = voices[i] + 0.45f * claps[i] + 0.2f * whistles[i];
    mix::normalize(out, 1.0f);
    mix::softClip(out, 1.2f);
    mix::normalize(out, 0.8f);
    mix::fadeIn(out, 2, 0.05);
    mix::fadeOut(out, 2, 0.2);
    return AudioClip("Sounds/Cheer", 2, std::move(out));
}

}  // namespace audio::synth
