#pragma once
// The computer's fighter: reads the bout as a player would see it and
// answers with controls, one step at a time. Reaction time, aggression,
// guarding, spacing and the use of specials grow with the difficulty.
#include <cstdint>

#include "platform/fighting/Bout.h"
#include "platform/fighting/Difficulty.h"

namespace fighting {

class ComputerOpponent {
public:
    ComputerOpponent(Difficulty difficulty, std::uint64_t seed);

    Difficulty difficulty() const { return difficulty_; }
    // The controls for `player` (0 or 1) this step.
    FighterInput think(const Bout& bout, int player);

private:
    Difficulty difficulty_;
    BoutRandom random_;
};

}  // namespace fighting
