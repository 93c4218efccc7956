#pragma once
// One seeded random source for the whole game; --seed makes a run reproducible.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : gen_(seed) {}
    void reseed(std::uint64_t seed) { gen_.seed(seed); }

    // A random whole number from a to b, both ends included.
    int rangeInclusive(int a, int b) {
        if (b < a) std::swap(a, b);
        return std::uniform_int_distribution<int>(a, b)(gen_);
    }
    // A whole number from a up to but excluding b (b <= a gives a).
    int rangeExclusive(int a, int b) { return b <= a ? a : rangeInclusive(a, b - 1); }
    float range(float a, float b) { return std::uniform_real_distribution<float>(a, b)(gen_); }
    float value() { return range(0.0f, 1.0f); }
    bool chance(float p) { return value() < p; }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
