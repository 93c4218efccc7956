#pragma once
// The bout's own random source: a small PCG generator with integer maths, so
// a seed gives the same bout on every machine and standard library.
#include <cstdint>

namespace fighting {

class BoutRandom {
public:
    explicit BoutRandom(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed) {
        state_ = 0;
        next();
        state_ += seed;
        next();
    }

    std::uint32_t next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // A whole number from a to b, both included.
    int rangeInclusive(int a, int b) {
        if (b < a) { const int t = a; a = b; b = t; }
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a + 1);
        return a + static_cast<int>(next() % span);
    }
    // 0 to 1, from 24 random bits.
    float value() { return static_cast<float>(next() >> 8) / static_cast<float>(1u << 24); }
    bool chance(float p) { return value() < p; }

    std::uint64_t state() const { return state_; }

private:
    std::uint64_t state_ = 0;
};

}  // namespace fighting
