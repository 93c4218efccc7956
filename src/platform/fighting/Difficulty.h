#pragma once
// How well the computer fights.
#include <optional>
#include <string_view>

namespace fighting {

enum class Difficulty : int { VeryEasy = 0, Easy, Normal, Hard, VeryHard, Impossible };
inline constexpr int kDifficultyCount = 6;

const char* difficultyName(Difficulty d);
// "VeryEasy" … "Impossible", also in lower case; none for anything else.
std::optional<Difficulty> parseDifficulty(std::string_view text);

}  // namespace fighting
