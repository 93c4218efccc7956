/*
 * Formats floats for inspection and decides whether an expected string means the same as a value,
 * trying exact text, then integers, then a tolerant floating-point comparison.
 */
#include "platform/engine/Inspector.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

InspectedValue Inspector::of(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    return {std::string(buf, end), std::nullopt};
}

bool InspectedValue::matches(const std::string& expected) const {
    if (expected == text) return true;
    char* end = nullptr;
    if (number) {
        const long long n = std::strtoll(expected.c_str(), &end, 10);
        if (end && *end == '\0' && !expected.empty()) return n == *number;
    }
    // Numbers written differently ("1" and "1.0", "0.5" and ".5").
    const double a = std::strtod(expected.c_str(), &end);
    if (expected.empty() || !end || *end != '\0') return false;
    char* end2 = nullptr;
    const double b = std::strtod(text.c_str(), &end2);
    // The tolerance is 1e-6 up to magnitude 1 and grows with the expected number above that:
    // expecting 2000 accepts a difference of about 0.002.
    return end2 && *end2 == '\0' && !text.empty() && std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a));
}

}  // namespace engine
