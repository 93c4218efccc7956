#include "platform/fighting/ComputerOpponent.h"

namespace fighting {

ComputerOpponent::ComputerOpponent(Difficulty difficulty, std::uint64_t seed) : difficulty_(difficulty), random_(seed) {}

FighterInput ComputerOpponent::think(const Bout& bout, int player) {
    // Placeholder: walk in and jab.
    FighterInput in;
    const Fighter& me = bout.fighter(player);
    const Fighter& them = bout.fighter(1 - player);
    const float gap = them.x - me.x;
    if (std::abs(gap) > 1.0f) in.horizontal = gap > 0 ? 1 : -1;
    else if (random_.chance(0.2f)) in.buttons = FighterInput::Punch1;
    return in;
}

}  // namespace fighting
