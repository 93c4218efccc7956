/*
 * Turns a Difficulty into its name and text back into a Difficulty through one table, whose order
 * has to follow the enum because the value itself is the index.
 */
#include "platform/fighting/Difficulty.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace fighting {

namespace {
constexpr const char* kNames[kDifficultyCount] = {"VeryEasy", "Easy", "Normal", "Hard", "VeryHard", "Impossible"};
}

const char* difficultyName(Difficulty d) {
    const int i = static_cast<int>(d);
    return i >= 0 && i < kDifficultyCount ? kNames[i] : "Unknown";
}

std::optional<Difficulty> parseDifficulty(std::string_view text) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        // tolower is undefined for negative values other than EOF, so characters pass as unsigned.
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    for (int i = 0; i < kDifficultyCount; ++i)
        if (lower(text) == lower(kNames[i])) return static_cast<Difficulty>(i);
    return std::nullopt;
}

}  // namespace fighting
