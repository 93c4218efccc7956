#include "platform/fighting/ComputerOpponent.h"

#include <algorithm>
#include <cmath>

#include "platform/fighting/SimplePlayers.h"

namespace fighting {

namespace {

using Style = ComputerOpponent::Style;

// The two ends of the skill scale; every level plays in between.
// reaction, plan steps, aggression, guard, read height, anticipate, read, punish, aim, anti-air, fire, duck,
// special, spacing, mistake
constexpr Style kNovice{30, 28, 0.25f, 0.00f, 0.35f, 0.00f, 0.00f, 0.00f, 0.10f, 0.00f, 0.10f, 0.00f, 0.05f, 0.05f, 0.40f};
constexpr Style kMaster{2, 8, 0.65f, 0.95f, 1.00f, 0.70f, 1.00f, 0.95f, 1.00f, 0.90f, 0.40f, 0.95f, 0.95f, 0.80f, 0.01f};

struct Level {
    float skill;  // on an average day
    float read;   // answering a repeated move is a level's habit, not its form
};
constexpr std::array<Level, kDifficultyCount> kLevels{{
    {0.50f, 0.00f},  // VeryEasy
    {0.55f, 0.25f},  // Easy
    {0.63f, 0.85f},  // Normal
    {0.66f, 0.90f},  // Hard
    {0.69f, 0.95f},  // VeryHard
    {0.745f, 1.00f},  // Impossible
}};

const Level& levelOf(Difficulty d) {
    return kLevels[static_cast<std::size_t>(std::clamp(static_cast<int>(d), 0, kDifficultyCount - 1))];
}

// A bout's form: a triangle around the level's skill, most days close to it.
float drawSkill(Difficulty d, BoutRandom& random) {
    const float form = (random.value() + random.value() - 1.0f) * ComputerOpponent::kFormSpread;
    return levelOf(d).skill + form;
}

constexpr std::uint16_t kAttackButtons = FighterInput::Punch1 | FighterInput::Punch2 | FighterInput::Kick1 |
                                         FighterInput::Kick2 | FighterInput::Fire;
constexpr float kFarRange = 3.5f;      // beyond this a fire is worth throwing
constexpr float kFootsieRange = 1.75f; // just outside the longest normal move
constexpr float kDuckRange = 2.6f;     // a fire this close gets ducked
constexpr float kThreatMargin = 0.6f;  // an attack this far beyond its reach is still worth guarding
constexpr int kPressureMemory = 45;    // steps an attack seen close by keeps it wary
constexpr int kWakeGuard = 14;         // steps it keeps its guard up after a hit, when it anticipates
// What it knows of how the bout moves a fighter.
constexpr float kWalkPerStep = 3.2f / 60.0f;  // forward walk
constexpr float kSeenJumpSpeed = 8.5f, kSeenJumpDrift = 3.0f, kSeenGravity = 26.0f;
constexpr int kDownSteps = 60, kGetUpSteps = 30;  // floored, then getting up

// The step the fighter seen will be free to act again, or -1 when it cannot tell.
long long freeAt(const Sight& s) {
    if (s.free()) return s.frame;
    switch (s.action) {
        case Action::GetUp: return s.frame + std::max(0, kGetUpSteps - s.moveFrame);
        case Action::KnockDown: return s.y > 0.0f ? -1 : s.frame + std::max(0, kDownSteps - s.moveFrame) + kGetUpSteps;
        case Action::Attack: return s.move != MoveId::None ? s.moveStarted() + moveLength(moveData(s.move)) : -1;
        default: return -1;
    }
}

FighterInput walk(std::int8_t direction) {
    FighterInput in;
    in.horizontal = direction;
    return in;
}

bool isLowMove(MoveId m) { return m == MoveId::LowPunch || m == MoveId::LowKick; }
bool crouching(const Sight& s) {
    return s.action == Action::Crouch || s.action == Action::CrouchBlock || (s.action == Action::Attack && isLowMove(s.move));
}
// A high move passes over a crouching fighter.
bool hits(MoveId m, bool targetCrouches) { return !targetCrouches || moveData(m).height != HitHeight::High; }
bool reaches(MoveId m, float dist) { return dist <= moveReach(moveData(m)) - 0.05f; }

// The hardest-hitting move that lands within `left` steps from `dist`,
// walking in first if `walkIn`, or none.
MoveId punishWith(float dist, int left, bool targetCrouches, bool walkIn) {
    for (MoveId id : {MoveId::RoundhouseKick, MoveId::Cross, MoveId::FrontKick, MoveId::LowKick, MoveId::Jab,
                      MoveId::LowPunch}) {
        if (!hits(id, targetCrouches)) continue;
        const MoveData& m = moveData(id);
        const float gap = dist - (moveReach(m) - 0.05f);
        if (gap > 0.0f && !walkIn) continue;
        const int steps = m.startup + (gap > 0.0f ? static_cast<int>(std::ceil(gap / kWalkPerStep)) : 0);
        if (steps < left) return id;
    }
    return MoveId::None;
}

// The moves it picks from in neutral.
constexpr std::array<MoveId, 6> kNormals{MoveId::Jab, MoveId::LowPunch, MoveId::Cross,
                                         MoveId::FrontKick, MoveId::LowKick, MoveId::RoundhouseKick};

}  // namespace

ComputerOpponent::Style ComputerOpponent::styleAt(float skill) {
    const float t = std::clamp(skill, 0.0f, 1.0f);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    auto mixSteps = [&mix](int a, int b) {
        return static_cast<int>(std::lround(mix(static_cast<float>(a), static_cast<float>(b))));
    };
    const Style& a = kNovice;
    const Style& b = kMaster;
    return {mixSteps(a.reaction, b.reaction), mixSteps(a.planSteps, b.planSteps), mix(a.aggression, b.aggression),
            mix(a.guard, b.guard),           mix(a.readHeight, b.readHeight),   mix(a.anticipate, b.anticipate),
            mix(a.read, b.read),             mix(a.punish, b.punish),           mix(a.aim, b.aim),
            mix(a.antiAir, b.antiAir),       mix(a.fire, b.fire),               mix(a.duck, b.duck),
            mix(a.special, b.special),       mix(a.spacing, b.spacing),         mix(a.mistake, b.mistake)};
}

float ComputerOpponent::levelSkill(Difficulty d) { return levelOf(d).skill; }

ComputerOpponent::Style ComputerOpponent::style(Difficulty d) {
    Style s = styleAt(levelOf(d).skill);
    s.read = levelOf(d).read;
    return s;
}

ComputerOpponent::ComputerOpponent(Difficulty difficulty, std::uint64_t seed)
    : difficulty_(difficulty), random_(seed), skill_(drawSkill(difficulty, random_)), style_(styleAt(skill_)) {
    style_.read = levelOf(difficulty).read;
}

ComputerOpponent::ComputerOpponent(Difficulty difficulty, const Style& style, std::uint64_t seed)
    : difficulty_(difficulty), random_(seed), skill_(levelOf(difficulty).skill), style_(style) {}

void ComputerOpponent::reset() {
    view_.reset();
    habits_ = {};
    habitCount_ = 0;
    answering_ = MoveId::None;
    notedAt_ = attackSeen_ = guardUntil_ = recoverySeen_ = startSeen_ = jumpSeen_ = blockedAt_ = -1;
    fireSeen_ = -1;
    guardLow_ = duckFire_ = meetJump_ = punishBlock_ = false;
    pressedAt_ = -1000;
    lastAction_ = Action::Idle;
    plan_ = Plan::Idle;
    planLeft_ = 0;
    planRange_ = 0.0f;
    planMove_ = MoveId::None;
    blunder_ = {};
}

FighterInput ComputerOpponent::think(const Bout& bout, int player) {
    if (player != 0 && player != 1) return {};
    if (view_.look(bout, player)) {
        // Switched on, another player, another round or bout: start afresh.
        reset();
        view_.look(bout, player);
    }
    FighterInput in = decide(bout, player);
    lastAction_ = bout.fighter(player).action;
    // Buttons are read on the step they go down: one still held from the last
    // step (ours or a human's before us) is let go first.
    in.buttons &= static_cast<std::uint16_t>(~(bout.fighter(player).lastButtons & kAttackButtons));
    return in;
}

void ComputerOpponent::noteAttack(MoveId move) {
    if (habitCount_ == kHabits) std::rotate(habits_.begin(), habits_.begin() + 1, habits_.end());
    else ++habitCount_;
    habits_[static_cast<std::size_t>(habitCount_ - 1)] = move;
    if (repeatedMove() != answering_) answering_ = MoveId::None;
}

MoveId ComputerOpponent::repeatedMove() const {
    // Three of the same in a row is a habit.
    if (habitCount_ < 3) return MoveId::None;
    const MoveId last = habits_[static_cast<std::size_t>(habitCount_ - 1)];
    for (int i = habitCount_ - 3; i < habitCount_; ++i)
        if (habits_[static_cast<std::size_t>(i)] != last) return MoveId::None;
    return last;
}

bool ComputerOpponent::expectLow() const {
    int low = 0;
    for (int i = 0; i < habitCount_; ++i) low += isLowMove(habits_[static_cast<std::size_t>(i)]) ? 1 : 0;
    return low * 2 > habitCount_;
}

MoveId ComputerOpponent::pickAttack(float dist, const Sight& them) {
    const bool aimed = random_.chance(style_.aim);
    const bool low = crouching(them);
    std::array<MoveId, kNormals.size()> fits{};
    int n = 0;
    for (MoveId id : kNormals)
        if (reaches(id, dist) && (!aimed || hits(id, low))) fits[static_cast<std::size_t>(n++)] = id;
    if (n == 0) {
        // Nothing reaches from here: one it walks in for.
        for (MoveId id : kNormals)
            if (!aimed || hits(id, low)) fits[static_cast<std::size_t>(n++)] = id;
    }
    return fits[static_cast<std::size_t>(random_.rangeInclusive(0, n - 1))];
}

// The answer to a move repeated again and again. It needs no quick eyes,
// only the habit: the move's rhythm (how long it takes once started), where
// the opponent will stop (it walks in until the move reaches) and what the
// move cannot hit.
FighterInput ComputerOpponent::answerHabit(MoveId habit, const Fighter& me, const Sight& them, long long now,
                                           bool ownFire) {
    const MoveData& m = moveData(habit);
    const int lag = static_cast<int>(now - them.frame);
    const float seen = std::abs(them.x - me.x);
    const float pressAt = moveReach(m) - 0.05f;
    const bool closing = them.vx * (me.x - them.x) > 0.0f;
    const float walked = closing ? std::abs(them.vx) * static_cast<float>(lag) * Bout::kStep : 0.0f;
    const float dist = std::max(seen - walked, std::min(seen, pressAt));
    const bool inReach = dist <= pressAt + 0.05f;
    const std::int8_t toward = them.x >= me.x ? 1 : -1;

    // Floored, it will get up doing the same: wait for it under a crouching guard.
    if (isDown(them.action) && habit != MoveId::JumpKick && habit != MoveId::Fire)
        return dist < kFootsieRange ? guardFor(true) : walk(toward);
    if (habit == MoveId::Fire) {
        // Under the fire and in: a crouch ducks it, a sweep stays low. The
        // fire flies at a known pace, and a spammer on its feet throws at once.
        const float toMe = me.x >= them.x ? 1.0f : -1.0f;
        const float pace = kProjectileSpeed * Bout::kStep;
        auto near = [&](float fireAt) { return (me.x - fireAt) * toMe > -0.6f && std::abs(me.x - fireAt) < 2.2f; };
        bool coming = them.fire && near(them.fireX + toMe * pace * static_cast<float>(lag));
        long long thrown = -1;
        if (them.action == Action::Attack && them.move == MoveId::Fire) thrown = them.moveStarted();
        else if (!them.fire && freeAt(them) >= 0) thrown = freeAt(them) + 1;
        if (thrown >= 0) {
            const int flown = static_cast<int>(now - thrown) - m.startup;
            coming = coming || (flown > -4 && near(them.x + toMe * (0.6f + pace * static_cast<float>(std::max(flown, 0)))));
        }
        if (coming) return guardFor(true);
        if (reaches(MoveId::LowKick, seen)) return pressFor(MoveId::LowKick);
        return walk(toward);
    }
    if (habit == MoveId::JumpKick) {
        // A jump flies a known curve, and a spammer on its feet jumps at once:
        // meet it where it will be when the punch is out, before its kick.
        float at = 0.0f, vy = 0.0f;
        bool flying = false;
        if (them.action == Action::Jump) {
            const float t = static_cast<float>(lag) * Bout::kStep;
            at = them.x + them.vx * t;
            vy = them.vy - kSeenGravity * t;
            flying = true;
        } else if (freeAt(them) >= 0 && seen < 4.0f) {
            const float t = static_cast<float>(now - freeAt(them) - 1) * Bout::kStep;
            at = them.x + static_cast<float>(toward) * kSeenJumpDrift * t;
            vy = kSeenJumpSpeed - kSeenGravity * t;
            flying = t >= 0.0f && vy > -kSeenJumpSpeed;
        }
        if (flying) {
            const bool coming = (me.x - at) * (me.x - them.x) > 0.0f;
            const MoveData& cross = moveData(MoveId::Cross);
            const float out = static_cast<float>(cross.startup) * kSeenJumpDrift * Bout::kStep;
            if (coming && std::abs(me.x - at) < moveReach(cross) + out) return pressFor(MoveId::Cross);
        }
        return seen < kFootsieRange + 0.5f ? guardFor(false) : FighterInput{};
    }

    // Where it is in its move now: the move started on a step it saw, and a
    // move in reach is pressed again the moment it ends.
    const int length = moveLength(m);
    int phase = -1;
    if (them.action == Action::Attack && them.move == habit) {
        phase = static_cast<int>(now - them.moveStarted());
        if (inReach) phase %= length + 1;
        else if (phase > length) phase = -1;
    }
    // Steps until its next hit can land.
    const int gap = inReach ? 0 : static_cast<int>(std::ceil((dist - pressAt) / kWalkPerStep));
    int threat = gap + m.startup;
    if (phase < 0 && inReach) {
        // In reach by now: it pressed the moment it got there, some steps ago.
        const float speed = std::abs(them.vx) * Bout::kStep;
        const int since = closing && speed > 0.0f ? static_cast<int>((walked - (seen - pressAt)) / speed) : lag;
        threat = m.startup - std::clamp(since, 0, lag);
    }
    if (phase >= 0 && phase < m.startup) threat = m.startup - phase;
    else if (phase >= 0 && phase < m.startup + m.active) threat = 0;
    else if (phase >= 0) threat = length - phase + m.startup + gap;
    if (m.height == HitHeight::High) {
        // It passes over a crouch, and over a low move.
        if (reaches(MoveId::LowPunch, dist)) return pressFor(MoveId::LowPunch);
        if (reaches(MoveId::LowKick, dist)) return pressFor(MoveId::LowKick);
    }
    // In first with whatever lands before it; walking in only while it is stuck.
    const bool stuck = phase >= m.startup + m.active;
    const MoveId id = punishWith(dist, threat - 1, isLowMove(habit), stuck);
    if (id != MoveId::None) return reaches(id, dist) ? pressFor(id) : walk(toward);
    // Too far for that: a fire it walks into.
    if (!ownFire && !inReach && dist > 2.3f) return pressFor(MoveId::Fire);
    return guardFor(true);
}

FighterInput ComputerOpponent::decide(const Bout& bout, int player) {
    if (bout.phase() != Bout::Phase::Fight || bout.inputsLocked()) {
        plan_ = Plan::Idle;
        planLeft_ = 0;
        return {};
    }
    const Fighter& me = bout.fighter(player);
    const Sight& them = view_.seen(style_.reaction);
    const long long now = bout.frame();
    const float dist = std::abs(them.x - me.x);
    const int lag = static_cast<int>(now - them.frame);
    const bool fullGauge = me.stats.maxGauge > 0.0f && me.gauge >= me.stats.maxGauge;
    const bool theyCrouch = crouching(them);

    // An attack seen starting: remember it, and guard it or not, decided once per attack.
    if (them.move != MoveId::None && (them.action == Action::Attack || them.action == Action::Jump)) {
        const MoveData& m = moveData(them.move);
        const long long started = them.moveStarted();
        if (started != notedAt_) {
            notedAt_ = started;
            noteAttack(them.move);
        }
        if (them.move != MoveId::Fire) {
            const float reach = moveReach(m) + kThreatMargin + (them.action == Action::Jump ? 1.0f : 0.0f);
            if (dist <= reach) pressedAt_ = now;
            if (started != attackSeen_ && them.moveFrame < m.startup + m.active) {
                attackSeen_ = started;
                if (dist <= reach && random_.chance(style_.guard)) {
                    const bool low = m.height == HitHeight::Low;
                    guardLow_ = random_.chance(style_.readHeight) ? low : random_.chance(0.5f);
                    guardUntil_ = started + m.startup + m.active + 2;
                }
            }
        }
    }

    // Back on its feet after a hit with the opponent still close: expect more.
    const bool wasHit = lastAction_ == Action::HitStun || lastAction_ == Action::GetUp;
    if (wasHit && me.canAct() && now > guardUntil_ && dist < kFootsieRange + 0.3f && random_.chance(style_.anticipate)) {
        guardLow_ = random_.chance(style_.readHeight) ? expectLow() : random_.chance(0.5f);
        guardUntil_ = now + kWakeGuard;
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
    if (me.action == Action::BlockStun) {
        if (lastAction_ != Action::BlockStun) {
            blockedAt_ = now;
            const bool habit = answering_ != MoveId::None && them.move == answering_;
            punishBlock_ = habit || random_.chance(style_.punish);
        }
        FighterInput in = guardFor(guarding ? guardLow_ : me.crouchHeld);
        // Hit back the moment the guard drops: the press is held over the
        // last steps of the stun and comes out on the first free one.
        if (punishBlock_ && me.stun <= 3) {
            for (MoveId id : {MoveId::Jab, MoveId::LowPunch}) {
                if (reaches(id, dist) && hits(id, theyCrouch)) {
                    const FighterInput press = pressFor(id);
                    in.buttons |= press.buttons;
                    in.vertical = press.vertical;
                    break;
                }
            }
        }
        return in;
    }
    if (!me.canAct()) return {};

    // A habit it has seen through: answer it.
    const MoveId habit = repeatedMove();
    const bool ownFire = std::any_of(bout.projectiles().begin(), bout.projectiles().end(),
                                     [player](const Projectile& p) { return p.owner == player && !p.markedForRemoval; });
    if (habit != MoveId::None && habit == answering_) return answerHabit(habit, me, them, now, ownFire);

    // Free after guarding a hit: it felt the hit land, so it knows how long
    // the attacker is still stuck in that move without having to see it.
    if (lastAction_ == Action::BlockStun && punishBlock_) {
        punishBlock_ = false;
        if (them.action == Action::Attack && them.move != MoveId::None && them.move != MoveId::Fire) {
            const MoveData& m = moveData(them.move);
            const int left = moveLength(m) - m.startup - static_cast<int>(now - blockedAt_);
            const MoveId id = punishWith(dist, left, isLowMove(them.move), true);
            if (id != MoveId::None) {
                plan_ = Plan::Attack;
                planMove_ = id;
                planLeft_ = std::max(1, left);
                return follow(me, them);
            }
        }
    }

    if (guarding && !isDown(them.action)) return guardFor(guardLow_);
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

    // A move seen in its slow start or in its recovery: hit into it if there
    // is time, decided once per move. A fire about to be thrown close by is
    // ducked instead when there is no time.
    if (them.action == Action::Attack && them.move != MoveId::None) {
        const MoveData& m = moveData(them.move);
        const long long started = them.moveStarted();
        const bool recovering = them.moveFrame >= m.startup + m.active;
        const bool starting = them.moveFrame < m.startup;
        long long& seen = recovering ? recoverySeen_ : startSeen_;
        if ((recovering || starting) && started != seen) {
            seen = started;
            // Steps it is still stuck (or still harmless), as it reckons.
            const int left = (recovering ? moveLength(m) : m.startup) - them.moveFrame - lag;
            if (left > 2 && random_.chance(style_.punish)) {
                if (recovering && fullGauge && left > 6 && dist < 1.6f) {
                    FighterInput in;
                    in.special = static_cast<std::int8_t>(random_.rangeInclusive(0, kSpecialCount - 1));
                    return in;
                }
                // Into a start-up only what lands first, from where it stands.
                const MoveId id = punishWith(dist, starting ? left - 1 : left, theyCrouch, recovering);
                if (id != MoveId::None) {
                    if (reaches(id, dist)) {
                        planLeft_ = 0;
                        return pressFor(id);
                    }
                    plan_ = Plan::Attack;  // walk in and hit
                    planMove_ = id;
                    planLeft_ = left;
                } else if (starting && them.move == MoveId::Fire && dist < kDuckRange) {
                    guardLow_ = true;  // a crouching guard is under the fire
                    guardUntil_ = started + m.startup + 10;
                    return guardFor(true);
                }
            }
        }
    }

    if (planLeft_ <= 0) choosePlan(me, them, ownFire, now - pressedAt_ < kPressureMemory);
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

void ComputerOpponent::choosePlan(const Fighter& me, const Sight& them, bool ownFire, bool pressed) {
    const float dist = std::abs(them.x - me.x);
    planLeft_ = std::max(1, style_.planSteps + random_.rangeInclusive(-style_.planSteps / 3, style_.planSteps / 3));
    planMove_ = MoveId::None;

    // A habit seen for the first time is seen through, or not.
    const MoveId habit = repeatedMove();
    if (habit != MoveId::None && answering_ == MoveId::None && random_.chance(style_.read)) answering_ = habit;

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
    if (isDown(them.action)) {
        // Nothing to hit: close in and wait for it to get up.
        plan_ = Plan::Approach;
        planRange_ = 1.4f;
        return;
    }
    // It has been pressed close by: keep the guard up a while.
    if (pressed && dist < kFootsieRange + 0.2f && random_.chance(style_.anticipate)) {
        const bool low = random_.chance(style_.readHeight) ? expectLow() : random_.chance(0.5f);
        plan_ = low ? Plan::Crouch : Plan::Guard;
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
            planMove_ = pickAttack(dist, them);
        } else {
            plan_ = random_.chance(style_.guard * 0.5f) ? Plan::Guard : Plan::Idle;
        }
        return;
    }
    // In reach of each other.
    if (random_.chance(style_.aggression)) {
        plan_ = Plan::Attack;
        planMove_ = pickAttack(dist, them);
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
        case Plan::Guard: in = guardFor(false); break;
        case Plan::Crouch: in = guardFor(true); break;
        case Plan::JumpIn:
            in.vertical = 1;
            in.horizontal = toward;
            planLeft_ = 0;
            break;
        case Plan::Fire:
            in = pressFor(MoveId::Fire);
            planLeft_ = 0;
            break;
        case Plan::Attack:
            if (!reaches(planMove_, dist)) {
                in.horizontal = toward;  // walk in until it reaches
            } else {
                in = pressFor(planMove_);
                planLeft_ = 0;
            }
            break;
        case Plan::Blunder:
            in = blunder_;
            blunder_.buttons = 0;  // one press, not a held button
            blunder_.vertical = 0;
            break;
    }
    return in;
}

}  // namespace fighting
