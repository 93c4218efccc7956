#pragma once
// Players with one idea each, to measure the computer opponent against: the
// one-move spammer a level must not fall to, and the beginner who walks in
// and presses whatever comes to hand. Deterministic for a given seed.
#include <cstdint>

#include "platform/fighting/Bout.h"
#include "platform/fighting/BoutRandom.h"

namespace fighting {

// Repeats one move as fast as the bout takes it: walks into the move's reach
// and presses again the moment it can. Fire is thrown from wherever it
// stands, a jump kick comes from a jump towards the opponent.
class OneMoveSpammer {
public:
    explicit OneMoveSpammer(MoveId move) : move_(move) {}
    FighterInput think(const Bout& bout, int player);
    MoveId move() const { return move_; }

private:
    MoveId move_;
};

// Walks in and presses a random attack a few times a second, guarding never.
class ButtonMasher {
public:
    explicit ButtonMasher(std::uint64_t seed, int stepsBetweenPresses = 15) : random_(seed), every_(stepsBetweenPresses) {}
    FighterInput think(const Bout& bout, int player);

private:
    BoutRandom random_;
    int every_;
};

// The controls that start `move` from standing (a low move with down held).
FighterInput pressFor(MoveId move);
// The controls that guard, standing or (`low`) crouching.
FighterInput guardFor(bool low);
// Knocked down, getting up or beaten: nothing to guard against or hurry at.
bool isDown(Action a);

}  // namespace fighting
