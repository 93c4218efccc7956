#include "platform/fighting/ComputerOpponent.h"

#include <algorithm>
#include <cmath>

namespace fighting {

namespace {

using Style = ComputerOpponent::Style;

// reaction, plan steps, aggression, guard, read height, punish, anti-air, fire, duck, special, spacing, mistake
constexpr std::array<Style, kDifficultyCount> kStyles{{
    {28, 26, 0.30f, 0.05f, 0.40f, 0.00f, 0.05f, 0.10f, 0.05f, 0.10f, 0.10f, 0.35f},  // VeryEasy
    {20, 20, 0.35f, 0.20f, 0.55f, 0.15f, 0.15f, 0.20f, 0.20f, 0.25f, 0.20f, 0.25f},  // Easy
    {14, 16, 0.45f, 0.40f, 0.70f, 0.35f, 0.30f, 0.30f, 0.40f, 0.45f, 0.35f, 0.15f},  // Normal
    {9, 12, 0.55f, 0.60f, 0.85f, 0.60f, 0.50f, 0.35f, 0.60f, 0.65f, 0.50f, 0.08f},   // Hard
    {5, 10, 0.60f, 0.80f, 0.95f, 0.80f, 0.70f, 0.40f, 0.80f, 0.80f, 0.65f, 0.04f},   // VeryHard
    {2, 8, 0.65f, 0.95f, 1.00f, 0.95f, 0.90f, 0.40f, 0.95f, 0.95f, 0.80f, 0.01f},    // Impossible
}};

constexpr std::uint16_t kAttackButtons = FighterInput::Punch1 | FighterInput::Punch2 | FighterInput::Kick1 |
                                         FighterInput::Kick2 | FighterInput::Fire;
constexpr float kFarRange = 3.5f;      // beyond this a fire is worth throwing
constexpr float kFootsieRange = 1.75f; // just outside the longest normal move
constexpr float kDuckRange = 2.6f;     // a fire this close gets ducked
constexpr float kThreatMargin = 0.6f;  // an attack this far beyond its reach is still worth guarding

// The controls that start `m` from standing.
FighterInput pressFor(MoveId m) {
    FighterInput in;
    switch (m) {
        case MoveId::Jab: in.buttons = FighterInput::Punch1; break;
        case MoveId::Cross: in.buttons = FighterInput::Punch2; break;
        case MoveId::FrontKick: in.buttons = FighterInput::Kick1; break;
        case MoveId::RoundhouseKick: in.buttons = FighterInput::Kick2; break;
        case MoveId::LowPunch: in.buttons = FighterInput::Punch1; in.vertical = -1; break;
        case MoveId::LowKick: in.buttons = FighterInput::Kick2; in.vertical = -1; break;
        case MoveId::Fire: in.buttons = FighterInput::Fire; break;
        default: break;
    }
    return in;
}

FighterInput guardInput(bool low) {
    FighterInput in;
    in.buttons = FighterInput::Block;
    in.vertical = low ? -1 : 0;
    return in;
}

bool down(Action a) { return a == Action::KnockDown || a == Action::GetUp || a == Action::Defeated; }

// The moves it picks from in neutral, by how far they reach.
constexpr std::array<MoveId, 6> kNormals{MoveId::Jab, MoveId::LowPunch, MoveId::Cross,
                                         MoveId::FrontKick, MoveId::LowKick, MoveId::RoundhouseKick};

}  // namespace

const ComputerOpponent::Style& ComputerOpponent::style(Difficulty d) {
    const int i = std::clamp(static_cast<int>(d), 0, kDifficultyCount - 1);
    return kStyles[static_cast<std::size_t>(i)];
}

ComputerOpponent::ComputerOpponent(Difficulty difficulty, std::uint64_t seed)
    : difficulty_(difficulty), style_(style(difficulty)), random_(seed) {}

void ComputerOpponent::reset() {
    newest_ = -1;
    remembered_ = 0;
    player_ = -1;
    round_ = 0;
    attackSeen_ = guardUntil_ = recoverySeen_ = jumpSeen_ = -1;
    fireSeen_ = -1;
    guardLow_ = duckFire_ = meetJump_ = false;
    plan_ = Plan::Idle;
    planLeft_ = 0;
    planRange_ = 0.0f;
    planMove_ = MoveId::None;
    blunder_ = {};
}

void ComputerOpponent::look(const Bout& bout, int player) {
    const long long frame = bout.frame();
    const bool same = newest_ >= 0 && player == player_ && bout.round() == round_;
    if (same && frame == sights_[static_cast<std::size_t>(newest_)].frame) return;  // asked twice in one step
    if (!same || frame != sights_[static_cast<std::size_t>(newest_)].frame + 1) {
        // Switched on, another player, another round or bout: start seeing afresh.
        reset();
        player_ = player;
        round_ = bout.round();
    }
    const Fighter& me = bout.fighter(player);
    const Fighter& them = bout.fighter(1 - player);
    Sight s;
    s.frame = frame;
    s.x = them.x;
    s.y = them.y;
    s.vx = them.vx;
    s.action = them.action;
    s.move = them.move;
    s.moveFrame = them.frame;
    float nearest = 1e9f;
    for (const Projectile& pr : bout.projectiles()) {
        if (pr.owner == player || pr.markedForRemoval || (me.x - pr.x) * pr.vx <= 0.0f) continue;
        const float d = std::abs(me.x - pr.x);
        if (d < nearest) {
            nearest = d;
            s.fire = true;
            s.fireX = pr.x;
            s.fireBorn = static_cast<int>(frame) - pr.age;
        }
    }
    newest_ = (newest_ + 1) % kMemory;
    sights_[static_cast<std::size_t>(newest_)] = s;
    remembered_ = std::min(remembered_ + 1, kMemory);
}

const ComputerOpponent::Sight& ComputerOpponent::seen() const {
    const int lag = std::clamp(style_.reaction, 0, remembered_ - 1);
    return sights_[static_cast<std::size_t>((newest_ - lag + kMemory) % kMemory)];
}

FighterInput ComputerOpponent::think(const Bout& bout, int player) {
    if (player != 0 && player != 1) return {};
    look(bout, player);
    FighterInput in = decide(bout, player);
    // Buttons are read on the step they go down: one still held from the last
    // step (ours or a human's before us) is let go first.
    in.buttons &= static_cast<std::uint16_t>(~(bout.fighter(player).lastButtons & kAttackButtons));
    return in;
}

FighterInput ComputerOpponent::decide(const Bout& bout, int player) {
    if (bout.phase() != Bout::Phase::Fight || bout.inputsLocked()) {
        plan_ = Plan::Idle;
        planLeft_ = 0;
        return {};
    }
    const Fighter& me = bout.fighter(player);
    const Sight& them = seen();
    const long long now = bout.frame();
    const float dist = std::abs(them.x - me.x);
    const int lag = static_cast<int>(now - them.frame);
    const bool fullGauge = me.stats.maxGauge > 0.0f && me.gauge >= me.stats.maxGauge;

    // An attack seen starting: guard it or not, decided once per attack.
    const bool attacking = them.move != MoveId::None && them.move != MoveId::Fire &&
                           (them.action == Action::Attack || them.action == Action::Jump);
    if (attacking) {
        const MoveData& m = moveData(them.move);
        const long long started = them.frame - them.moveFrame;
        if (started != attackSeen_ && them.moveFrame < m.startup + m.active) {
            attackSeen_ = started;
            const float reach = moveReach(m) + kThreatMargin + (them.action == Action::Jump ? 1.0f : 0.0f);
            if (dist <= reach && random_.chance(style_.guard)) {
                const bool low = m.height == HitHeight::Low;
                guardLow_ = random_.chance(style_.readHeight) ? low : random_.chance(0.5f);
                guardUntil_ = started + m.startup + m.active + 2;
            }
        }
    }
    const bool guarding = now <= guardUntil_;

    // A fire coming: duck it or not, decided once per fire.
    bool duck = false;
    if (them.fire) {
        if (them.fireBorn != fireSeen_) {
            fireSeen_ = them.fireBorn;
            duckFire_ = random_.chance(style_.duck);
        }
        duck = duckFire_ && std::abs(them.fireX - me.x) < kDuckRange;
    }

    // Its own fighter it knows as it is now.
    if (me.action == Action::Jump) {
        // Kick on the way down, once close.
        FighterInput in;
        if (me.move == MoveId::None && !me.airAttackUsed && me.vy < 2.0f && dist < 1.7f)
            in.buttons = FighterInput::Kick1;
        return in;
    }
    if (me.action == Action::BlockStun) return guardInput(guarding ? guardLow_ : me.crouchHeld);
    if (!me.canAct()) return {};

    if (guarding && !down(them.action)) return guardInput(guardLow_);
    if (duck) {
        FighterInput in;
        in.vertical = -1;
        return in;
    }

    // A jump seen coming in: meet it with a punch, once per jump.
    const bool inAir = them.y > 0.3f && them.action == Action::Jump;
    if (!inAir) jumpSeen_ = -1;
    else if (jumpSeen_ < 0) {
        jumpSeen_ = them.frame;
        meetJump_ = random_.chance(style_.antiAir);
    }
    if (inAir && meetJump_ && dist < moveReach(moveData(MoveId::Cross)) && them.vx * (me.x - them.x) >= 0.0f) {
        meetJump_ = false;
        return pressFor(MoveId::Cross);
    }

    // A recovery seen: hit back into it if there is time, decided once per move.
    if (them.action == Action::Attack && them.move != MoveId::None) {
        const MoveData& m = moveData(them.move);
        const long long started = them.frame - them.moveFrame;
        if (them.moveFrame >= m.startup + m.active && started != recoverySeen_) {
            recoverySeen_ = started;
            const int left = moveLength(m) - them.moveFrame - lag;  // steps it is still stuck, as it reckons
            if (random_.chance(style_.punish)) {
                if (fullGauge && left > 6 && dist < 1.6f) {
                    FighterInput in;
                    in.special = static_cast<std::int8_t>(random_.rangeInclusive(0, kSpecialCount - 1));
                    return in;
                }
                MoveId best = MoveId::None;
                for (MoveId id : {MoveId::RoundhouseKick, MoveId::Cross, MoveId::FrontKick, MoveId::Jab}) {
                    const MoveData& p = moveData(id);
                    if (p.startup < left && dist <= moveReach(p) - 0.05f) {
                        best = id;
                        break;
                    }
                }
                if (best != MoveId::None) {
                    planLeft_ = 0;
                    return pressFor(best);
                }
            }
        }
    }

    const bool ownFire = std::any_of(bout.projectiles().begin(), bout.projectiles().end(),
                                     [player](const Projectile& p) { return p.owner == player && !p.markedForRemoval; });
    if (planLeft_ <= 0) choosePlan(me, them, ownFire);
    --planLeft_;
    FighterInput in = follow(me, them);
    if (plan_ == Plan::Attack && fullGauge && dist < 1.6f && random_.chance(style_.special)) {
        in = {};
        in.special = static_cast<std::int8_t>(random_.rangeInclusive(0, kSpecialCount - 1));
        planLeft_ = 0;
    }
    // Walking into the rope gets it nowhere: think again.
    const float rope = std::abs(me.x) - (bout.settings().arenaHalfWidth - 0.15f);
    if (plan_ == Plan::Retreat && rope > 0.0f && me.x * static_cast<float>(-me.facing) > 0.0f) planLeft_ = 0;
    return in;
}

void ComputerOpponent::choosePlan(const Fighter& me, const Sight& them, bool ownFire) {
    const float dist = std::abs(them.x - me.x);
    planLeft_ = std::max(1, style_.planSteps + random_.rangeInclusive(-style_.planSteps / 3, style_.planSteps / 3));
    planMove_ = MoveId::None;

    if (random_.chance(style_.mistake)) {
        // A blunder: stand there, or a button for no good reason.
        plan_ = Plan::Blunder;
        blunder_ = {};
        switch (random_.rangeInclusive(0, 4)) {
            case 0: blunder_.buttons = FighterInput::Fire; break;
            case 1: blunder_.buttons = FighterInput::Kick2; break;
            case 2: blunder_.vertical = 1; break;
            default: break;  // idle
        }
        return;
    }
    if (down(them.action)) {
        // Nothing to hit: close in and wait for it to get up.
        plan_ = Plan::Approach;
        planRange_ = 1.4f;
        return;
    }
    if (dist > kFarRange) {
        if (!ownFire && random_.chance(style_.fire)) plan_ = Plan::Fire;
        else {
            plan_ = Plan::Approach;
            planRange_ = kFootsieRange;
        }
        return;
    }
    if (dist > kFootsieRange) {
        const float r = random_.value();
        if (!ownFire && dist > 2.5f && r < style_.fire * 0.4f) plan_ = Plan::Fire;
        else if (r < style_.fire * 0.4f + style_.aggression * 0.15f && dist < 2.9f) plan_ = Plan::JumpIn;
        else if (random_.chance(0.4f + style_.aggression)) {
            plan_ = Plan::Attack;
            planMove_ = kNormals[static_cast<std::size_t>(random_.rangeInclusive(0, static_cast<int>(kNormals.size()) - 1))];
        } else {
            plan_ = random_.chance(style_.guard * 0.5f) ? Plan::Guard : Plan::Idle;
        }
        return;
    }
    // In reach of each other.
    if (random_.chance(style_.aggression)) {
        plan_ = Plan::Attack;
        // Something that reaches from here.
        std::array<MoveId, kNormals.size()> fits{};
        int n = 0;
        for (MoveId id : kNormals)
            if (dist <= moveReach(moveData(id)) - 0.05f) fits[static_cast<std::size_t>(n++)] = id;
        planMove_ = n > 0 ? fits[static_cast<std::size_t>(random_.rangeInclusive(0, n - 1))] : MoveId::FrontKick;
    } else if (random_.chance(style_.spacing)) {
        plan_ = Plan::Retreat;
        planRange_ = kFootsieRange + 0.3f;
    } else if (random_.chance(style_.guard * 0.5f)) {
        plan_ = random_.chance(0.3f) ? Plan::Crouch : Plan::Guard;
    } else {
        plan_ = Plan::Idle;
    }
}

FighterInput ComputerOpponent::follow(const Fighter& me, const Sight& them) {
    const float dist = std::abs(them.x - me.x);
    const std::int8_t toward = them.x >= me.x ? 1 : -1;
    FighterInput in;
    switch (plan_) {
        case Plan::Idle: break;
        case Plan::Approach:
            if (dist > planRange_) in.horizontal = toward;
            break;
        case Plan::Retreat:
            // Back is away from where it faces: that is what guards.
            if (dist < planRange_) in.horizontal = static_cast<std::int8_t>(-me.facing);
            break;
        case Plan::Guard: in = guardInput(false); break;
        case Plan::Crouch: in = guardInput(true); break;
        case Plan::JumpIn:
            in.vertical = 1;
            in.horizontal = toward;
            planLeft_ = 0;
            break;
        case Plan::Fire:
            in = pressFor(MoveId::Fire);
            planLeft_ = 0;
            break;
        case Plan::Attack: {
            const MoveData& m = moveData(planMove_);
            if (dist > moveReach(m) - 0.05f) {
                in.horizontal = toward;  // walk in until it reaches
            } else {
                in = pressFor(planMove_);
                planLeft_ = 0;
            }
            break;
        }
        case Plan::Blunder:
            in = blunder_;
            blunder_.buttons = 0;  // one press, not a held button
            blunder_.vertical = 0;
            break;
    }
    return in;
}

}  // namespace fighting
