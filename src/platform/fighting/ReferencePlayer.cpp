/*
 * Turns the bout into one step's controls for a scripted player. think() records the step in the
 * view, then decide() works on the opponent as seen kReaction steps ago and on its own fighter as
 * it is now. Reactions come first, in a fixed order: airborne, block stun, guard, duck, anti-air,
 * counter-hit. If none applies, choosePlan() picks a plan by distance and chance, and follow()
 * carries it out over several steps. Each reaction is rolled once per event, with the event's
 * start step or a flag remembered, so that a chance is not drawn again on the following steps.
 */
#include "platform/fighting/ReferencePlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/fighting/SimplePlayers.h"

namespace fighting {

namespace {

constexpr float kReferenceThreatMargin = 0.6f;  // an attack this far beyond its reach still gets guarded
constexpr float kReferenceFarRange = 3.5f;
constexpr float kPokeRange = 1.75f;
constexpr float kReferenceDuckRange = 2.6f;
constexpr int kPlanSteps = 10;
constexpr int kReferencePressureMemory = 40;    // steps an opponent's attack close by is remembered

// Its habits when it pokes: mostly the quick moves.
struct Weighted {
    MoveId move;
    int weight;
};
// The weights add up to 100, so they read as percentages; pickPoke sums them itself and does not
// rely on that.
constexpr Weighted kPokes[] = {{MoveId::Jab, 35},      {MoveId::FrontKick, 20}, {MoveId::Cross, 15},
                               {MoveId::LowPunch, 10}, {MoveId::LowKick, 10},   {MoveId::RoundhouseKick, 10}};

}  // namespace

// The random sequence is not restarted here, so a new round plays differently from the last. The
// -1000 keeps an early frame from counting as pressed: at frame 0, 0 + 1000 is well over the 40
// steps remembered.
void ReferencePlayer::forget() {
    attackSeen_ = guardUntil_ = recoverySeen_ = jumpSeen_ = -1;
    fireSeen_ = -1;
    guardLow_ = duckFire_ = meetJump_ = inBlock_ = punishBlock_ = false;
    pressedAt_ = -1000;
    plan_ = Plan::Wait;
    planLeft_ = 0;
    poke_ = MoveId::None;
}

// Meant to be called once a step: a second call would draw more random numbers and use up the plan
// faster, which changes the play for a given seed.
FighterInput ReferencePlayer::think(const Bout& bout, int player) {
    if (player != 0 && player != 1) return {};
    if (view_.look(bout, player)) forget();
    FighterInput in = decide(bout, player);
    // Buttons already in lastButtons are taken out, so a press wanted on two steps running is
    // released in between and can count as a new one. Block is exempt because a guard has to be
    // held.
    in.buttons &= static_cast<std::uint16_t>(~(bout.fighter(player).lastButtons & ~FighterInput::Block));
    return in;
}

FighterInput ReferencePlayer::decide(const Bout& bout, int player) {
    if (bout.phase() != Bout::Phase::Fight || bout.inputsLocked()) {
        plan_ = Plan::Wait;
        planLeft_ = 0;
        return {};
    }
    const Fighter& me = bout.fighter(player);
    const Sight& them = view_.seen(kReaction);
    const long long now = bout.frame();
    // Mixes two times: our position now against the opponent's kReaction steps ago.
    const float dist = std::abs(them.x - me.x);
    const bool fullGauge = me.stats.maxGauge > 0.0f && me.gauge >= me.stats.maxGauge;

    if (them.attacking()) {
        const MoveData& m = moveData(them.move);
        const long long started = them.moveStarted();
        // Jab is taken as a threat up to 1.35 + 0.6 = 1.95; an attack from a jump gets one unit
        // more, as the jumper is still travelling.
        const float reach = moveReach(m) + kReferenceThreatMargin + (them.action == Action::Jump ? 1.0f : 0.0f);
        if (dist <= reach) pressedAt_ = now;
        // One decision per move, known by its start step. A move first noticed out of reach is
        // settled too and is not looked at again if the distance closes.
        if (started != attackSeen_ && them.moveFrame < m.startup + m.active) {
            attackSeen_ = started;
            if (dist <= reach && random_.chance(kGuard)) {
                const bool low = m.height == HitHeight::Low;
                guardLow_ = random_.chance(kReadHeight) ? low : random_.chance(0.5f);
                // Counted from the real start, not from when it was seen. With the full lag, a Jab
                // begun on step 100 is seen on 115 at the earliest, after its guard would end on
                // 110; a RoundhouseKick gives 100 + 13 + 4 + 2 = 119 and is guarded in time.
                guardUntil_ = started + m.startup + m.active + 2;
            }
        }
    }
    const bool guarding = now <= guardUntil_;

    bool duck = false;
    if (them.fire) {
        // fireBorn tells one fire from the next, so the duck is rolled once for each.
        if (them.fireBorn != fireSeen_) {
            fireSeen_ = them.fireBorn;
            duckFire_ = random_.chance(kDuck);
        }
        duck = duckFire_ && std::abs(them.fireX - me.x) < kReferenceDuckRange;
    }

    if (me.action == Action::Jump) {
        FighterInput in;
        // Waits until the rise has slowed below 2 before kicking, and kicks once per jump.
        if (me.move == MoveId::None && !me.airAttackUsed && me.vy < 2.0f && dist < 1.7f) in = pressFor(MoveId::JumpKick);
        return in;
    }
    if (me.action == Action::BlockStun) {
        // Rolled on entering the stun only; inBlock_ stays set until the stun is over.
        if (!inBlock_) punishBlock_ = random_.chance(kPunish);
        inBlock_ = true;
        FighterInput in = guardFor(guarding ? guardLow_ : me.crouchHeld);
        // The press is held over the last steps of the stun and comes out on the first free one.
        if (punishBlock_ && me.stun <= 3 && dist <= moveReach(moveData(MoveId::Jab))) {
            in.buttons |= FighterInput::Punch1;
            // Stands up for the hit, since a punch from a crouch is LowPunch and not the Jab whose
            // reach was just tested.
            in.vertical = 0;
        }
        return in;
    }
    inBlock_ = false;
    if (!me.canAct()) return {};
    if (guarding && !isDown(them.action)) return guardFor(guardLow_);
    if (duck) {
        FighterInput in;
        in.vertical = -1;
        return in;
    }

    const bool inAir = them.y > 0.3f && them.action == Action::Jump;
    // Back on the ground clears the mark, so the next jump gets its own roll.
    if (!inAir) jumpSeen_ = -1;
    else if (jumpSeen_ < 0) {
        jumpSeen_ = them.frame;
        meetJump_ = random_.chance(kAntiAir);
    }
    // The product is negative when the opponent drifts away from us; a jump straight up gives zero
    // and is still met.
    if (inAir && meetJump_ && dist < moveReach(moveData(MoveId::Cross)) && them.vx * (me.x - them.x) >= 0.0f) {
        meetJump_ = false;
        return pressFor(MoveId::Cross);
    }

    // A whiffed or guarded move seen in its recovery: hit back if there is time.
    if (them.action == Action::Attack && them.move != MoveId::None) {
        const MoveData& m = moveData(them.move);
        const long long started = them.moveStarted();
        if (them.moveFrame >= m.startup + m.active && started != recoverySeen_) {
            recoverySeen_ = started;
            // The frame seen is kReaction old, so that is taken off as well. A RoundhouseKick seen
            // at frame 17 leaves 39 - 17 - 15 = 7 steps: Cross (8) and FrontKick (9) start too
            // slowly, Jab (5) fits.
            const int left = moveLength(m) - them.moveFrame - kReaction;
            if (random_.chance(kPunish)) {
                if (fullGauge && left > 6 && dist < 1.5f) {
                    FighterInput in;
                    in.special = 0;
                    return in;
                }
                // Tried from the most damage to the least, so the first that fits in time and
                // reach is the best one.
                for (MoveId id : {MoveId::Cross, MoveId::FrontKick, MoveId::Jab}) {
                    const MoveData& p = moveData(id);
                    if (p.startup < left && dist <= moveReach(p) - 0.05f) {
                        planLeft_ = 0;
                        return pressFor(id);
                    }
                }
            }
        }
    }

    // Setting planLeft_ to 0 anywhere makes the next step that gets here choose anew.
    if (planLeft_ <= 0) choosePlan(bout, me, them);
    --planLeft_;
    if (fullGauge && dist < 1.5f && plan_ == Plan::Poke && random_.chance(kCombo)) {
        planLeft_ = 0;
        FighterInput in;
        in.special = 0;
        return in;
    }
    return follow(me, them);
}

void ReferencePlayer::choosePlan(const Bout& bout, const Fighter& me, const Sight& them) {
    const float dist = std::abs(them.x - me.x);
    // Lasts 7 to 13 steps, so its changes of mind do not fall into a fixed rhythm.
    planLeft_ = kPlanSteps + random_.rangeInclusive(-3, 3);
    poke_ = MoveId::None;
    auto pickPoke = [this] {
        int total = 0;
        for (const Weighted& w : kPokes) total += w.weight;
        int r = random_.rangeInclusive(0, total - 1);
        // Walks down the weights: r = 60 passes Jab (35, leaves 25) and FrontKick (20, leaves 5)
        // and lands on Cross (15).
        for (const Weighted& w : kPokes) {
            if (r < w.weight) return w.move;
            r -= w.weight;
        }
        return MoveId::Jab;
    };
    // The player's index is not passed in, so the owner is matched by the fighter's address. One
    // fire of its own in flight rules out planning another.
    const bool ownFire = std::any_of(bout.projectiles().begin(), bout.projectiles().end(),
                                     [&me, &bout](const Projectile& p) { return &bout.fighter(p.owner) == &me && !p.markedForRemoval; });

    // Comes before the sensible choices, so a blunder can happen in any situation.
    if (random_.chance(kBlunder)) {
        plan_ = random_.chance(0.5f) ? Plan::Wait : Plan::JumpIn;
        return;
    }
    if (isDown(them.action)) {
        plan_ = Plan::Approach;
        return;
    }
    const bool pressed = bout.frame() - pressedAt_ < kReferencePressureMemory;
    if (pressed && dist < kPokeRange + 0.2f && random_.chance(kRespect)) {
        plan_ = random_.chance(0.65f) ? Plan::Guard : Plan::CrouchGuard;
        return;
    }
    if (dist > kReferenceFarRange) {
        plan_ = !ownFire && random_.chance(kFire) ? Plan::Fire : Plan::Approach;
        return;
    }
    if (dist > kPokeRange) {
        // A share whose distance test fails passes on to the next branch. At 2.0 this gives 12%
        // jump-in, 68% poke and 20% wait; at 3.2 with no fire of its own out, 20% fire, 60% poke
        // and 20% wait.
        const float r = random_.value();
        if (r < 0.12f && dist < 2.9f) plan_ = Plan::JumpIn;
        else if (r < 0.20f && dist > 2.5f && !ownFire) plan_ = Plan::Fire;
        else if (r < 0.80f) {
            plan_ = Plan::Poke;
            poke_ = pickPoke();
        } else plan_ = Plan::Wait;
        return;
    }
    const float r = random_.value();
    if (r < 0.60f) {
        plan_ = Plan::Poke;
        poke_ = pickPoke();
    } else if (r < 0.75f) plan_ = Plan::Retreat;
    else plan_ = random_.chance(0.65f) ? Plan::Guard : Plan::CrouchGuard;
}

FighterInput ReferencePlayer::follow(const Fighter& me, const Sight& them) {
    const float dist = std::abs(them.x - me.x);
    const std::int8_t toward = them.x >= me.x ? 1 : -1;
    FighterInput in;
    switch (plan_) {
        case Plan::Wait: break;
        case Plan::Approach:
            if (dist > 1.4f) in.horizontal = toward;
            break;
        case Plan::Retreat:
            if (dist < kPokeRange + 0.3f) in.horizontal = static_cast<std::int8_t>(-me.facing);
            break;
        case Plan::Guard: in = guardFor(false); break;
        case Plan::CrouchGuard: in = guardFor(true); break;
        case Plan::JumpIn:
            in.vertical = 1;
            in.horizontal = toward;
            planLeft_ = 0;
            break;
        case Plan::Fire:
            in = pressFor(MoveId::Fire);
            planLeft_ = 0;
            break;
        case Plan::Poke:
            // Walks in until slightly inside the poke's reach, 1.30 for Jab, then presses once and
            // ends the plan. If the plan runs out on the way, no poke comes.
            if (dist > moveReach(moveData(poke_)) - 0.05f) in.horizontal = toward;
            else {
                in = pressFor(poke_);
                planLeft_ = 0;
            }
            break;
    }
    return in;
}

}  // namespace fighting
