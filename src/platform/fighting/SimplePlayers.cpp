/*
 * Turns the state of a bout into one step of controls for two scripted players, and holds the
 * move-to-button mapping they share. Each think compares the two fighters' positions, then walks
 * or attacks. Attacks pass through fresh, which drops buttons already down last step. The spammer
 * remembers only its move, while the masher also advances its own random stream with each attack
 * it picks.
 */
#include "platform/fighting/SimplePlayers.h"

#include <array>
#include <cmath>

namespace fighting {

FighterInput pressFor(MoveId m) {
    FighterInput in;
    switch (m) {
        case MoveId::Jab: in.buttons = FighterInput::Punch1; break;
        case MoveId::Cross: in.buttons = FighterInput::Punch2; break;
        case MoveId::FrontKick: in.buttons = FighterInput::Kick1; break;
        case MoveId::RoundhouseKick: in.buttons = FighterInput::Kick2; break;
        case MoveId::LowPunch: in.buttons = FighterInput::Punch1; in.vertical = -1; break;
        case MoveId::LowKick: in.buttons = FighterInput::Kick2; in.vertical = -1; break;
        // The same button as the front kick, so the spammer presses it only once it is airborne.
        case MoveId::JumpKick: in.buttons = FighterInput::Kick1; break;
        case MoveId::Fire: in.buttons = FighterInput::Fire; break;
        // A move without an entry gives neutral controls.
        default: break;
    }
    return in;
}

FighterInput guardFor(bool low) {
    FighterInput in;
    in.buttons = FighterInput::Block;
    in.vertical = low ? -1 : 0;
    return in;
}

bool isDown(Action a) { return a == Action::KnockDown || a == Action::GetUp || a == Action::Defeated; }

namespace {

// A button held last step must be let go before it counts again.
FighterInput fresh(FighterInput in, const Fighter& me) {
    // Asking for the same button on every step thus becomes press, gap, press. Directions are not
    // touched and can be held.
    in.buttons &= static_cast<std::uint16_t>(~me.lastButtons);
    return in;
}

// Equal positions count as right, so the result is never 0.
std::int8_t toward(const Fighter& me, const Fighter& them) { return them.x >= me.x ? 1 : -1; }

}  // namespace

FighterInput OneMoveSpammer::think(const Bout& bout, int player) {
    // 1 - player names the opponent only for 0 and 1; other values get neutral controls.
    if (player != 0 && player != 1) return {};
    const Fighter& me = bout.fighter(player);
    const Fighter& them = bout.fighter(1 - player);
    const float dist = std::abs(them.x - me.x);
    FighterInput in;
    if (move_ == MoveId::Fire) return fresh(pressFor(move_), me);
    if (move_ == MoveId::JumpKick) {
        if (me.airborne()) {
            // One kick per jump, pressed while it can still come out in the air.
            if (dist < 1.7f && me.vy < 2.0f && !me.airAttackUsed && me.move == MoveId::None) in = pressFor(move_);
        } else {
            // Up and forward are held on each grounded step, so the next jump follows the landing.
            in.vertical = 1;
            in.horizontal = toward(me, them);
        }
        return fresh(in, me);
    }
    // Stops 0.05 inside the reach: a reach of 1.0 keeps it walking until the distance is 0.95 or
    // less.
    if (dist > moveReach(moveData(move_)) - 0.05f) {
        in.horizontal = toward(me, them);
        if (moveData(move_).height == HitHeight::Low) in.vertical = 0;
        return in;
    }
    return fresh(pressFor(move_), me);
}

FighterInput ButtonMasher::think(const Bout& bout, int player) {
    if (player != 0 && player != 1) return {};
    const Fighter& me = bout.fighter(player);
    const Fighter& them = bout.fighter(1 - player);
    FighterInput in;
    in.horizontal = toward(me, them);
    // With the default 15 this holds on frames 0, 15, 30 and so on, four times a second at 60
    // steps. every_ must not be 0, since it divides here.
    if (bout.frame() % every_ == 0) {
        static constexpr std::array<MoveId, 6> kAttacks{MoveId::Jab, MoveId::Cross, MoveId::FrontKick,
                                                       MoveId::RoundhouseKick, MoveId::LowPunch, MoveId::LowKick};
        in = pressFor(kAttacks[static_cast<std::size_t>(random_.rangeInclusive(0, static_cast<int>(kAttacks.size()) - 1))]);
        // pressFor replaced the whole input, so the walking direction has to be set again.
        in.horizontal = toward(me, them);
    }
    return fresh(in, me);
}

}  // namespace fighting
