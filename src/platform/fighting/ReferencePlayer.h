#pragma once
// A player of steady, middling skill, scripted once and never tuned to a
// level: the yardstick the computer opponent's levels are measured with.
//
// It plays as a fair human would: it walks to poking range and pokes, mostly
// with quick moves; it guards an attack it sees coming in time (a quarter of
// a second to react), respects an opponent who keeps pressing, hits back
// after a guarded hit or into a whiffed move, throws fire from afar and
// ducks the opponent's, meets a jump-in, and spends a full gauge on a combo
// when it is close. Now and then it blunders. Deterministic for a seed.
#include <cstdint>

#include "platform/fighting/Bout.h"
#include "platform/fighting/BoutRandom.h"
#include "platform/fighting/OpponentView.h"

namespace fighting {

class ReferencePlayer {
public:
    explicit ReferencePlayer(std::uint64_t seed) : random_(seed) {}

    // The controls for `player` (0 or 1) this step.
    FighterInput think(const Bout& bout, int player);

    // Its skill, fixed. Chances are 0..1.
    static constexpr int kReaction = 15;       // steps: a quarter of a second
    static constexpr float kGuard = 0.75f;     // guards an attack it sees in time
    static constexpr float kReadHeight = 0.8f; // … at the right height
    static constexpr float kRespect = 0.35f;   // guards when the opponent has been pressing
    static constexpr float kPunish = 0.5f;     // hits back into a recovery or after a guarded hit
    static constexpr float kAntiAir = 0.4f;
    static constexpr float kDuck = 0.7f;
    static constexpr float kFire = 0.25f;
    static constexpr float kCombo = 0.7f;      // spends a full gauge when close
    static constexpr float kBlunder = 0.08f;

private:
    enum class Plan : std::uint8_t { Wait, Approach, Retreat, Guard, CrouchGuard, Poke, Fire, JumpIn };

    FighterInput decide(const Bout& bout, int player);
    void choosePlan(const Bout& bout, const Fighter& me, const Sight& them);
    FighterInput follow(const Fighter& me, const Sight& them);
    void forget();

    BoutRandom random_;
    OpponentView view_;

    long long attackSeen_ = -1;   // the move it last decided to guard or not
    long long guardUntil_ = -1;
    bool guardLow_ = false;
    long long recoverySeen_ = -1;
    int fireSeen_ = -1;
    bool duckFire_ = false;
    long long jumpSeen_ = -1;
    bool meetJump_ = false;
    bool inBlock_ = false;        // it was in block stun last step
    bool punishBlock_ = false;
    long long pressedAt_ = -1000; // the last step the opponent was seen attacking close by

    Plan plan_ = Plan::Wait;
    int planLeft_ = 0;
    MoveId poke_ = MoveId::None;
};

}  // namespace fighting
