/*
 * Runs the rules of a two-fighter bout in fixed steps, without drawing or reading devices. A step
 * runs the due scheduled actions, lets both fighters act on their inputs, moves projectiles,
 * resolves hits, applies physics and then checks whether the round is decided. Phases go from
 * Intro to Fight to RoundOver to Between, then to a new Intro or to GameOver; hits and the clock
 * count only in Fight. Delays go through schedule, counted in steps, so the same seed and inputs
 * can be replayed and compared by checksum. The game can replace the round end, character start
 * and game end handlers, and listens through events.
 */
#include "platform/fighting/Bout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fighting {

namespace {

constexpr float kStartX = 2.0f;           // each fighter starts this far from the centre
constexpr float kWalkForward = 3.2f;
constexpr float kWalkBack = 2.4f;
// With the gravity below and steps of 1/60 s, a jump peaks about 1.3 units up and lands on its
// 39th step. The drift carries it nearly 2 units sideways.
constexpr float kJumpSpeed = 8.5f;
constexpr float kJumpDrift = 3.0f;
constexpr float kGravity = 26.0f;
constexpr float kStandingHeight = 1.8f;
constexpr float kCrouchingHeight = 1.0f;  // low enough to duck the fire
constexpr float kMinSeparation = 0.8f;
constexpr float kPushDecay = 0.85f;       // per step, for pushed fighters
constexpr int kDownFrames = 60;
constexpr int kGetUpFrames = 30;
constexpr float kGaugeOnHit = 0.07f;      // fractions of the full gauge
constexpr float kGaugeOnBlocked = 0.03f;
constexpr float kGaugeWhenHit = 0.05f;
constexpr float kSpecialChip = 0.15f;     // a blocked combo still hurts a little
constexpr float kComboPush = 0.8f;        // a combo's early hits barely push, so the rest connect
constexpr int kBufferSteps = 6;           // a press this early before the fighter is free still counts
// Block is left out because it is read as held, not as a press.
constexpr std::uint16_t kBufferedButtons = FighterInput::Punch1 | FighterInput::Punch2 | FighterInput::Kick1 |
                                           FighterInput::Kick2 | FighterInput::Fire;
constexpr float kLongestWait = 3600.0f;   // an hour: anything longer is a mistake, not a plan

// Steps of 1/60 s, rounded up; nothing for a wait that is not positive (or not a number).
int steps(float seconds) {
    if (!(seconds > 0.0f)) return 0;
    // Half a second gives 30 steps and 0.51 seconds gives 31. The small subtraction stops a
    // product a hair above a whole number from costing one step more.
    return static_cast<int>(std::ceil(std::min(seconds, kLongestWait) * 60.0f - 1e-4f));
}

bool validPlayer(int p) { return p == 0 || p == 1; }

// Fighters may have different maximums, so they are compared by share of life; a maximum of zero
// counts as none left.
float lifeFraction(const Fighter& f) { return f.stats.maxLife > 0.0f ? f.life / f.stats.maxLife : 0.0f; }

bool lowMove(MoveId m) { return m == MoveId::LowPunch || m == MoveId::LowKick; }

// Decides how tall the fighter is for hits. A blocked hit keeps a crouching fighter low for as
// long as down is held, and low attacks are made from the crouch.
bool crouching(const Fighter& f) {
    return f.action == Action::Crouch || f.action == Action::CrouchBlock ||
           (f.action == Action::BlockStun && f.crouchHeld) || (f.action == Action::Attack && lowMove(f.move));
}

// A fighter on the floor or getting up cannot be hit by moves or fires, so a knock-down can't be
// chained.
bool invulnerable(const Fighter& f) {
    return f.action == Action::KnockDown || f.action == Action::GetUp || f.action == Action::Defeated || f.dead;
}

float hurtHeight(const Fighter& f) { return crouching(f) ? kCrouchingHeight : kStandingHeight; }

// Folds one value into the hash. The result depends on the order of the calls, so runs can be
// compared only if they mix the same fields in the same order.
void mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}
// Hashes the exact bits, so the smallest drift between two runs shows up.
void mixFloat(std::uint64_t& h, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    mix(h, bits);
}

}  // namespace

const char* actionName(Action a) {
    switch (a) {
        case Action::Idle: return "Idle";
        case Action::Walk: return "Walk";
        case Action::Crouch: return "Crouch";
        case Action::Jump: return "Jump";
        case Action::Block: return "Block";
        case Action::CrouchBlock: return "CrouchBlock";
        case Action::Attack: return "Attack";
        case Action::HitStun: return "HitStun";
        case Action::BlockStun: return "BlockStun";
        case Action::KnockDown: return "KnockDown";
        case Action::GetUp: return "GetUp";
        case Action::Outro: return "Outro";
        case Action::Defeated: return "Defeated";
    }
    return "?";
}

Bout::Bout(BoutSettings settings, std::array<FighterStats, 2> stats, std::uint64_t seed)
    : settings_(settings), random_(seed) {
    for (int p = 0; p < 2; ++p) fighter(p).stats = stats[static_cast<std::size_t>(p)];
    // The handlers go in before beginRound, which already calls characterStart. A handler or
    // listener the owner sets after construction therefore misses the start of the first round.
    roundEndHandler = [this](int loser) { defaultRoundEnd(loser); };
    characterStart = [this](int p, Fighter& f) { defaultCharacterStart(p, f); };
    gameEndHandler = [this](int w, int l) { defaultGameEnd(w, l); };
    beginRound();
}

// --- rounds ---------------------------------------------------------------

void Bout::beginRound() {
    // Resets what belongs to one round; won rounds and the played and drawn counts carry over.
    projectiles_.clear();
    for (int p = 0; p < 2; ++p) {
        Fighter& f = fighter(p);
        f.x = p == 0 ? -kStartX : kStartX;
        f.y = f.vx = f.vy = 0.0f;
        f.facing = p == 0 ? 1 : -1;
        f.action = Action::Idle;
        f.frame = f.stun = f.hitsLanded = f.comboHits = 0;
        f.move = MoveId::None;
        f.dead = false;
        f.gauge = 0.0f;
        f.buffered = 0;
        f.bufferedSpecial = -1;
        f.bufferLeft = 0;
        f.airAttackUsed = false;
        // Called after the resets, so a replacement handler sees a fighter at its start position
        // and its changes are kept.
        characterStart(p, f);
    }
    phase_ = Phase::Intro;
    roundLoser_ = -1;
    countedAgainst_ = -1;
    reportedLoser_ = -1;
    movementsLocked_ = false;
    timeLeft_ = settings_.roundTime;
    // With no intro time this is 0 and the fight begins on the next step.
    introLeft_ = steps(settings_.introSeconds);
    inputsLocked_ = true;
    if (events.roundBegins) events.roundBegins(round_);
    for (int p = 0; p < 2; ++p)
        if (events.lifeChanged) events.lifeChanged(p, fighter(p).life);
}

void Bout::defaultCharacterStart(int, Fighter& f) { f.life = f.stats.maxLife; }

void Bout::startNewRound() {
    // A next round may still be asked for after the bout has ended or been given up; it must not
    // bring the bout back.
    if (phase_ == Phase::GameOver || givenUp_) return;
    ++round_;
    beginRound();
}

// A single dead fighter loses even if the time ran out on the same step. Two dead fighters are a
// draw whatever the clock says.
void Bout::checkRoundOver() {
    const bool dead0 = fighter(0).dead, dead1 = fighter(1).dead;
    const bool timeUp = settings_.roundTime > 0.0f && timeLeft_ <= 0.0f;
    if (!dead0 && !dead1 && !timeUp) return;
    int loser = -1;
    if (dead0 != dead1) loser = dead0 ? 0 : 1;
    else if (!dead0) {
        // Time out: the fighter with less of its life left loses.
        const float f0 = lifeFraction(fighter(0)), f1 = lifeFraction(fighter(1));
        // For example 60 of 100 life beats 100 of 200, since 0.6 is more than 0.5. Equal shares
        // leave the loser at -1, a draw.
        if (f0 != f1) loser = f0 < f1 ? 0 : 1;
    }
    // The round is decided: nobody starts anything new, so a fighter in the
    // air comes down and the round's end cannot be put off.
    lockInputs(true);
    if (loser < 0) return drawRound();
    phase_ = Phase::RoundOver;
    roundLoser_ = loser;
    tryRoundEnd();
}

void Bout::drawRound() {
    // Nobody won (a double KO or equal life at time-out): the round is fought
    // again, up to a limit.
    lockInputs(true);
    lockMovements(true);
    endMove(0);
    endMove(1);
    removeProjectiles(0);
    removeProjectiles(1);
    ++roundsPlayed_;
    // Not reset by a new round, so the limit counts draws over the whole bout. With a limit of 2,
    // the second draw ends it without a winner.
    ++drawnRounds_;
    phase_ = Phase::Between;
    roundLoser_ = -1;
    if (events.roundEnds) events.roundEnds(-1, -1);
    if (drawnRounds_ >= settings_.drawnRoundsLimit) schedule(settings_.endGameDelay, [this] { endGame(-1); });
    else schedule(settings_.newRoundDelay, [this] { startNewRound(); });
}

void Bout::tryRoundEnd() {
    // A retry may come due after the round has been taken up again, for example by standUp; it
    // must then do nothing.
    if (phase_ != Phase::RoundOver) return;
    // The round end waits for both fighters to land, since it locks movement and sets poses meant
    // for the ground.
    if (fighter(0).airborne() || fighter(1).airborne()) {
        schedule(settings_.retryDelay, [this] { tryRoundEnd(); });
        return;
    }
    // Set before the handler runs, so the handler is called once and may itself move the bout on.
    phase_ = Phase::Between;
    roundEndHandler(roundLoser_);
}

void Bout::defaultRoundEnd(int loser) {
    // A loser that is not 0 or 1 is handled as a draw.
    if (!validPlayer(loser)) return drawRound();
    const int winner = 1 - loser;
    lockInputs(true);
    lockMovements(true);
    endMove(0);
    endMove(1);
    removeProjectiles(0);
    removeProjectiles(1);
    addWonRound(winner);
    reportRoundEnd(winner, loser);
    // More than half the rounds are needed: 2 wins of 3, 1 of 1, and 3 of 4.
    if (fighter(winner).wonRounds > settings_.totalRounds / 2) {
        playOutro(winner);
        endGameAfterDelay(winner);
    } else {
        startNewRoundAfterDelay();
    }
}

void Bout::addWonRound(int player) {
    if (!validPlayer(player)) return;
    ++fighter(player).wonRounds;
    ++roundsPlayed_;
    // Remembers whose loss was counted, so standUp can take the win back.
    countedAgainst_ = 1 - player;
}

void Bout::reportRoundEnd(int winner, int loser) {
    if (!validPlayer(winner) || !validPlayer(loser)) return;
    // Lets giveUp see that this loss has been announced, so listeners don't hear it twice.
    reportedLoser_ = loser;
    if (events.roundEnds) events.roundEnds(winner, loser);
}

void Bout::startNewRoundAfterDelay() {
    schedule(settings_.newRoundDelay, [this] { startNewRound(); });
}

void Bout::endGameAfterDelay(int winner) {
    schedule(settings_.endGameDelay, [this, winner] { endGame(winner); });
}

void Bout::giveUp(int player) {
    if (!validPlayer(player) || phase_ == Phase::GameOver || givenUp_) return;
    // Set before anything else, so startNewRound and standUp refuse to carry on while the end is
    // pending.
    givenUp_ = true;
    // Whatever was queued (a next round, a round end waiting for a landing)
    // belongs to a bout that is over now.
    cancelScheduled();
    lockInputs(true);
    lockMovements(true);
    endMove(0);
    endMove(1);
    removeProjectiles(0);
    removeProjectiles(1);
    phase_ = Phase::Between;  // no hits count and the clock stands
    const int winner = 1 - player;
    if (reportedLoser_ != player) reportRoundEnd(winner, player);
    // Scheduled after the queue was cleared above; the other way round, the bout would lose its
    // own end.
    endGameAfterDelay(winner);
}

void Bout::playOutro(int player) {
    if (!validPlayer(player)) return;
    Fighter& f = fighter(player);
    f.action = Action::Outro;
    f.move = MoveId::None;
    f.frame = 0;
    f.vx = 0.0f;
    Fighter& other = fighter(1 - player);
    // A loser lying on the floor stays there; one still upright, as after a time-out, takes the
    // defeated pose. stepFighter leaves both poses alone.
    if (other.action != Action::KnockDown) {
        other.action = Action::Defeated;
        other.frame = 0;
    }
}

void Bout::endGame(int winner) {
    if (phase_ == Phase::GameOver) return;
    // Emptied before the listeners and the handler are called, so whatever they schedule is kept.
    cancelScheduled();
    if (!validPlayer(winner)) winner = -1;
    phase_ = Phase::GameOver;
    winner_ = winner;
    lockInputs(true);
    // A draw passes -1 for both players.
    const int loser = winner < 0 ? -1 : 1 - winner;
    if (events.gameEnds) events.gameEnds(winner, loser);
    gameEndHandler(winner, loser);
}

void Bout::defaultGameEnd(int, int) {}

// --- operations the game calls ---------------------------------------------

void Bout::endMove(int player) {
    // A fighter in a jump loses the move but stays in Jump, so physics still brings it down and
    // lands it.
    if (!validPlayer(player)) return;
    Fighter& f = fighter(player);
    f.move = MoveId::None;
    f.hitsLanded = 0;
    if (f.action == Action::Attack) {
        f.action = Action::Idle;
        f.frame = 0;
    }
}

// Marks instead of erasing, because a hit listener may call this while the list is being walked.
// Marked fires no longer hit, and the end of the step removes them.
void Bout::removeProjectiles(int player) {
    for (auto& p : projectiles_)
        if (p.owner == player) p.markedForRemoval = true;
}

namespace {

// Back to neutral on the spot: nothing running, nothing held over.
void settle(Fighter& f) {
    // Height, facing, life and gauge are left alone, so callers set those they need.
    f.action = Action::Idle;
    f.frame = f.stun = f.hitsLanded = f.comboHits = 0;
    f.move = MoveId::None;
    f.vx = f.vy = 0.0f;
    f.buffered = 0;
    f.bufferedSpecial = -1;
    f.bufferLeft = 0;
    f.airAttackUsed = false;
}

}  // namespace

// Restores full life and the start position but leaves the gauge and won rounds as they are.
void Bout::resetRoundData(int player) {
    if (!validPlayer(player)) return;
    Fighter& f = fighter(player);
    settle(f);
    f.x = player == 0 ? -kStartX : kStartX;
    f.y = 0.0f;
    f.facing = f.x < fighter(1 - player).x ? 1 : -1;
    f.dead = false;
    f.life = f.stats.maxLife;
    if (events.lifeChanged) events.lifeChanged(player, f.life);
}

// Moves the fighters back without touching life, gauge, clock or phase, so the round goes on with
// what they had.
void Bout::toCorners() {
    if (phase_ == Phase::GameOver || givenUp_) return;
    projectiles_.clear();
    for (int p = 0; p < 2; ++p) {
        Fighter& f = fighter(p);
        settle(f);
        f.x = p == 0 ? -kStartX : kStartX;
        f.y = 0.0f;
        f.facing = p == 0 ? 1 : -1;
    }
}

void Bout::standUp(int player, float life) {
    if (!validPlayer(player) || phase_ == Phase::GameOver || givenUp_) return;
    // The round goes on, so it is not won yet.
    if (countedAgainst_ == player) {
        --fighter(1 - player).wonRounds;
        // Undoes both counts made by addWonRound. The memory is cleared below, so a second call
        // can't take the same win back twice.
        --roundsPlayed_;
    }
    countedAgainst_ = -1;
    reportedLoser_ = -1;
    // An expired clock has to be refilled, or the next check would end the round again at once.
    if (settings_.roundTime > 0.0f && timeLeft_ <= 0.0f) timeLeft_ = settings_.roundTime;
    // Exactly the life asked for, even above the fighter's maximum: the game
    // gives a revived fighter a fixed amount whatever its record says.
    Fighter& f = fighter(player);
    settle(f);
    f.y = 0.0f;
    f.dead = false;
    f.life = std::isfinite(life) ? std::max(0.0f, life) : f.stats.maxLife;
    if (events.lifeChanged) events.lifeChanged(player, f.life);
    // The other fighter stops celebrating (or attacking) and squares up again;
    // one in the air comes down first.
    Fighter& other = fighter(1 - player);
    if (!other.dead) {
        const bool inAir = other.airborne();
        // settle clears the speed, so it is kept here to let the fall go on. The sideways drift is
        // not restored, and the air attack counts as used, so the fighter just comes down.
        const float vy = other.vy;
        settle(other);
        if (inAir) {
            other.action = Action::Jump;
            other.vy = vy;
            other.airAttackUsed = true;
        }
    }
    removeProjectiles(0);
    removeProjectiles(1);
    roundLoser_ = -1;
    phase_ = Phase::Fight;
    lockInputs(false);
    lockMovements(false);
}

// Changes the number only: the dead flag is untouched, so setting 0 does not knock the fighter
// out. A value that is not finite keeps the old life but still raises the event.
void Bout::setLife(int player, float life) {
    if (!validPlayer(player)) return;
    Fighter& f = fighter(player);
    f.life = std::isfinite(life) ? std::clamp(life, 0.0f, f.stats.maxLife) : f.life;
    if (events.lifeChanged) events.lifeChanged(player, f.life);
}

void Bout::setGauge(int player, float gauge) {
    if (!validPlayer(player)) return;
    Fighter& f = fighter(player);
    if (std::isfinite(gauge)) f.gauge = std::clamp(gauge, 0.0f, f.stats.maxGauge);
}

void Bout::schedule(float seconds, std::function<void()> action) {
    if (!action) return;
    // At least one step ahead, even for no delay. An action that schedules itself again is
    // therefore not due in the same pass, and runScheduled comes to an end. The order number keeps
    // actions due together in the order they were queued.
    scheduled_.push_back({frame_ + std::max(1, steps(seconds)), scheduleOrder_++, std::move(action)});
}

void Bout::runScheduled() {
    // One at a time, earliest first: an action may schedule more or cancel
    // the rest, and a cancelled action must not run.
    for (;;) {
        // Searched afresh after each action, because the action may have changed the list.
        auto next = scheduled_.end();
        for (auto it = scheduled_.begin(); it != scheduled_.end(); ++it)
            if (it->due <= frame_ && (next == scheduled_.end() || it->due < next->due ||
                                      (it->due == next->due && it->order < next->order)))
                next = it;
        if (next == scheduled_.end()) return;
        // Moved out and erased before the call, since an action that schedules or cancels would
        // invalidate the iterator.
        std::function<void()> action = std::move(next->action);
        scheduled_.erase(next);
        action();
    }
}

// --- the step ---------------------------------------------------------------

void Bout::step(const std::array<FighterInput, 2>& inputs) {
    ++frame_;
    // Runs first, so a round started here gets its first step right away.
    runScheduled();
    if (phase_ == Phase::Intro && --introLeft_ <= 0) {
        phase_ = Phase::Fight;
        lockInputs(false);
        if (events.fightBegins) events.fightBegins();
    }
    // Locked inputs arrive as empty ones, which also clears the remembered buttons. A button held
    // through the lock therefore counts as a new press when it opens.
    for (int p = 0; p < 2; ++p) stepFighter(p, inputsLocked_ ? FighterInput{} : inputs[static_cast<std::size_t>(p)]);
    // Fires are judged before moves: a fighter cleanly hit by one loses its move and lands no blow
    // on the same step.
    stepProjectiles();
    resolveHits();
    for (int p = 0; p < 2; ++p) applyPhysics(p);
    separate();
    turnToFace();
    if (phase_ == Phase::Fight) {
        if (settings_.roundTime > 0.0f && !timerPaused_) timeLeft_ = std::max(0.0f, timeLeft_ - kStep);
        checkRoundOver();
    }
    // Left to the end, so the marks set anywhere in the step are honoured before the list changes.
    std::erase_if(projectiles_, [](const Projectile& p) { return p.markedForRemoval; });
}

void Bout::stepFighter(int p, const FighterInput& in) {
    Fighter& f = fighter(p);
    ++f.frame;
    // Buttons down now but not on the last step, so holding one does not repeat the attack.
    const std::uint16_t pressed = in.buttons & static_cast<std::uint16_t>(~f.lastButtons);
    f.lastButtons = in.buttons;
    f.crouchHeld = in.vertical < 0;
    // The latest press is kept a few steps, so one made at the end of a
    // recovery or a stun comes out on the first free step instead of being lost.
    const bool validSpecial = in.special >= 0 && in.special < kSpecialCount;
    // A new press replaces the kept one. With 6 steps, a press on step 100 can still come out on
    // steps 100 to 105 and is dropped on 106.
    if ((pressed & kBufferedButtons) != 0 || validSpecial) {
        f.buffered = pressed & kBufferedButtons;
        f.bufferedSpecial = validSpecial ? in.special : std::int8_t{-1};
        f.bufferLeft = kBufferSteps;
    } else if (f.bufferLeft > 0 && --f.bufferLeft == 0) {
        f.buffered = 0;
        f.bufferedSpecial = -1;
    }
    const std::uint16_t presses = f.bufferLeft > 0 ? f.buffered : 0;
    const int special = f.bufferLeft > 0 ? f.bufferedSpecial : -1;
    auto tapped = [presses](FighterInput::Button b) { return (presses & b) != 0; };
    // Called when a press turns into a move, so one press can't start a second.
    auto used = [&f] {
        f.buffered = 0;
        f.bufferedSpecial = -1;
        f.bufferLeft = 0;
    };

    switch (f.action) {
        case Action::HitStun:
        case Action::BlockStun:
            // The step that ends the stun returns before reading the inputs, so a kept press comes
            // out on the next one.
            if (--f.stun <= 0) {
                f.action = Action::Idle;
                f.frame = 0;
                f.comboHits = 0;
            }
            return;
        case Action::KnockDown:
            // Dead fighters stay down. The frame count starts at the hit, so a long fall uses up
            // part of the time on the floor.
            if (!f.dead && f.grounded() && f.frame >= kDownFrames) {
                f.action = Action::GetUp;
                f.frame = 0;
            }
            return;
        case Action::GetUp:
            if (f.frame >= kGetUpFrames) {
                f.action = Action::Idle;
                f.frame = 0;
                f.comboHits = 0;
            }
            return;
        case Action::Attack:
            stepMove(p);
            return;
        case Action::Jump:
            // Punches and kicks alike give the one jump kick, once a jump. Fire is ignored in the
            // air.
            if (f.move != MoveId::None) stepMove(p);
            else if (!f.airAttackUsed && (tapped(FighterInput::Punch1) || tapped(FighterInput::Punch2) ||
                                          tapped(FighterInput::Kick1) || tapped(FighterInput::Kick2))) {
                used();
                f.airAttackUsed = true;
                startMove(p, MoveId::JumpKick);
            }
            return;
        case Action::Outro:
        case Action::Defeated:
            return;
        default:
            break;
    }

    // Standing or crouching: free to act. A move starts on this very step.
    const Fighter& other = fighter(1 - p);
    // Facing left is -1, so pushing left gives -1 times -1, which is +1 and means forward.
    const int forward = in.horizontal * f.facing;  // +1 towards the opponent
    const bool low = in.vertical < 0;
    // Matters for the crouch below; a standing fighter moving back is recognised as guarding in
    // blocking.
    const bool guard = in.held(FighterInput::Block) || forward < 0;

    if (special >= 0) {
        const MoveId move = specialMove(special);
        // The cost is a share of the fighter's own maximum. If the gauge falls short, the press is
        // not used up and the ordinary buttons below are still tried.
        const float cost = moveData(move).gaugeCost * f.stats.maxGauge;
        // A full gauge, exactly: the game shows the combo buttons only then.
        if (f.stats.maxGauge > 0.0f && f.gauge >= cost) {
            used();
            return startMove(p, move);
        }
    }
    MoveId move = MoveId::None;
    // The first match wins, so with several presses Fire comes before Kick2, Punch2, Kick1 and
    // Punch1. Fire needs a standing fighter with no fire of its own in flight; otherwise the next
    // button gets its turn.
    if (tapped(FighterInput::Fire) && !ownFireAlive(p) && !low) move = MoveId::Fire;
    else if (tapped(FighterInput::Kick2)) move = low ? MoveId::LowKick : MoveId::RoundhouseKick;
    else if (tapped(FighterInput::Punch2)) move = low ? MoveId::LowPunch : MoveId::Cross;
    else if (tapped(FighterInput::Kick1)) move = low ? MoveId::LowKick : MoveId::FrontKick;
    else if (tapped(FighterInput::Punch1)) move = low ? MoveId::LowPunch : MoveId::Jab;
    if (move != MoveId::None) {
        used();
        return startMove(p, move);
    }

    Action next;
    if (in.vertical > 0) {
        f.action = Action::Jump;
        f.frame = 0;
        f.vy = kJumpSpeed;
        f.vx = static_cast<float>(in.horizontal) * kJumpDrift;
        f.airAttackUsed = false;
        return;
    } else if (low) {
        next = guard ? Action::CrouchBlock : Action::Crouch;
        f.vx = 0.0f;
    } else if (in.held(FighterInput::Block)) {
        next = Action::Block;
        f.vx = 0.0f;
    } else if (in.horizontal != 0) {
        next = Action::Walk;
        f.vx = static_cast<float>(in.horizontal) * (forward > 0 ? kWalkForward : kWalkBack);
        // No walking through the opponent.
        if (forward > 0 && std::abs(other.x - f.x) <= kMinSeparation) f.vx = 0.0f;
    } else {
        next = Action::Idle;
        f.vx = 0.0f;
    }
    // The frame restarts on a change only, so a held walk or block keeps counting.
    if (next != f.action) {
        f.action = next;
        f.frame = 0;
    }
}

bool Bout::ownFireAlive(int p) const {
    return std::any_of(projectiles_.begin(), projectiles_.end(),
                       [p](const Projectile& pr) { return pr.owner == p && !pr.markedForRemoval; });
}

void Bout::startMove(int p, MoveId move) {
    Fighter& f = fighter(p);
    // A jump keeps its action, so gravity and the landing stay in charge and the landing can cut
    // the kick short.
    if (f.action != Action::Jump) {
        f.action = Action::Attack;
        f.vx = 0.0f;
    }
    f.move = move;
    f.frame = 0;
    f.hitsLanded = 0;
}

void Bout::stepMove(int p) {
    Fighter& f = fighter(p);
    const MoveData& m = moveData(f.move);
    const int total = moveLength(m);
    // The cost is spread evenly: a full gauge of 100 over 50 frames loses 2 a step. A special
    // broken off by a hit keeps what it has not yet spent.
    if (isSpecial(f.move)) {
        // The gauge runs down over the move; what float steps leave over goes too.
        gainGauge(p, -m.gaugeCost * f.stats.maxGauge / static_cast<float>(std::max(1, total)));
        if (f.gauge < 1e-4f * f.stats.maxGauge) f.gauge = 0.0f;
    }
    // The frame rises by one a step, so the equality throws exactly one fire per move.
    if (f.move == MoveId::Fire && f.frame == m.startup) {
        projectiles_.push_back({p, f.x + static_cast<float>(f.facing) * 0.6f, f.y + kProjectileHeight,
                                static_cast<float>(f.facing) * kProjectileSpeed, 0, false});
    }
    if (f.frame >= total) {
        const bool wasLow = lowMove(f.move);
        f.move = MoveId::None;
        f.hitsLanded = 0;
        if (f.action == Action::Attack) {
            // Ending a low move in the crouch keeps the fighter from popping up for a step before
            // the inputs are read again.
            f.action = wasLow ? Action::Crouch : Action::Idle;
            f.frame = 0;
        }
    }
}

bool Bout::blocking(const Fighter& f, HitHeight height) const {
    if (f.airborne()) return false;
    // A standing guard stops everything but low hits and a crouching one everything but high hits,
    // so what is neither is stopped by both.
    const bool standingGuard = height != HitHeight::Low;
    const bool crouchingGuard = height != HitHeight::High;
    switch (f.action) {
        case Action::Block: return standingGuard;
        case Action::CrouchBlock: return crouchingGuard;
        // Still reeling from a blocked hit: the guard stays up, at the height held now.
        case Action::BlockStun: return f.crouchHeld ? crouchingGuard : standingGuard;
        case Action::Walk: {
            // Walking away from the opponent guards, standing up.
            const bool back = f.vx * static_cast<float>(f.facing) < 0.0f;
            return back && standingGuard;
        }
        default: return false;
    }
}

// Also takes negative amounts, as specials do; the result stays between zero and the maximum.
void Bout::gainGauge(int p, float amount) {
    Fighter& f = fighter(p);
    f.gauge = std::clamp(f.gauge + amount, 0.0f, std::max(0.0f, f.stats.maxGauge));
}

void Bout::resolveHits() {
    // Hits count only while the round is being fought.
    if (phase_ != Phase::Fight) return;
    struct Pending {
        int attacker;
        MoveId id;
        bool last;
    };
    std::array<Pending, 2> pending{};
    int count = 0;
    for (int a = 0; a < 2; ++a) {
        const Fighter& f = fighter(a);
        // The throw itself doesn't hit; its projectile is judged in stepProjectiles.
        if (f.move == MoveId::None || f.move == MoveId::Fire) continue;
        if (f.action != Action::Attack && f.action != Action::Jump) continue;
        const MoveData& m = moveData(f.move);
        // The window includes its first frame but not its last bound. With a startup of 10, 12
        // active frames and 3 hits, the hits may land from frames 10, 14 and 18 on.
        if (f.frame < m.startup || f.frame >= m.startup + m.active || f.hitsLanded >= m.hits) continue;
        // Several hits spread over the active frames.
        if (f.frame < m.startup + f.hitsLanded * m.active / std::max(1, m.hits)) continue;
        const Fighter& d = fighter(1 - a);
        if (invulnerable(d)) continue;
        const float dir = static_cast<float>(f.facing);
        const float near = f.x + dir * m.reachNear, far = f.x + dir * m.reachFar;
        // Sorted because facing left puts the far end of the reach at the smaller x.
        const float hx0 = std::min(near, far), hx1 = std::max(near, far);
        const float hy0 = f.y + m.hitLow, hy1 = f.y + m.hitHigh;
        const bool overlapX = hx1 >= d.x - kBodyHalfWidth && hx0 <= d.x + kBodyHalfWidth;
        // Strictly inside the body's height: a band that only touches a crouching head misses.
        const bool overlapY = hy1 > d.y && hy0 < d.y + hurtHeight(d);
        if (overlapX && overlapY) pending[static_cast<std::size_t>(count++)] = {a, f.move, f.hitsLanded + 1 >= m.hits};
    }
    // Both sides are judged on the same frame, so simultaneous hits trade;
    // the moves are read before either hit changes anything.
    for (int i = 0; i < count; ++i) {
        const Pending& hit = pending[static_cast<std::size_t>(i)];
        ++fighter(hit.attacker).hitsLanded;
        // A copy, because the knock-down and push are changed for this hit alone.
        MoveData m = moveData(hit.id);
        // The damage is shared between the hits: 90 over 3 hits is 30 each. Just the last one may
        // knock down, or the rest would miss a fighter on the floor.
        const float damage = m.damage / static_cast<float>(std::max(1, m.hits));
        m.knockDown = m.knockDown && hit.last;
        if (!hit.last) m.push = std::min(m.push, kComboPush);
        applyHit(hit.attacker, 1 - hit.attacker, hit.id, m, damage);
    }
}

void Bout::stepProjectiles() {
    for (auto& pr : projectiles_) {
        if (pr.markedForRemoval) continue;
        pr.x += pr.vx * kStep;
        ++pr.age;
        if (pr.age > kProjectileLifetime || std::abs(pr.x) > settings_.arenaHalfWidth + 1.0f) {
            pr.markedForRemoval = true;
            continue;
        }
        // Outside the fight, fires fly on and expire but hurt nobody.
        if (phase_ != Phase::Fight) continue;
        const Fighter& d = fighter(1 - pr.owner);
        const bool inX = std::abs(pr.x - d.x) <= kBodyHalfWidth + kProjectileRadius;
        const bool inY = pr.y - kProjectileRadius < d.y + hurtHeight(d) && pr.y + kProjectileRadius > d.y;
        if (inX && inY && !invulnerable(d)) {
            pr.markedForRemoval = true;
            // A fire takes its stun, push and damage from the projectile's values, not from those
            // of the throwing move.
            MoveData m = moveData(MoveId::Fire);
            m.hitStun = kProjectileHitStun;
            m.blockStun = kProjectileBlockStun;
            m.push = 2.0f;
            applyHit(pr.owner, 1 - pr.owner, MoveId::Fire, m, kProjectileDamage);
        }
    }
    // Two fires meeting cancel out.
    for (auto& a : projectiles_)
        for (auto& b : projectiles_)
            if (&a != &b && a.owner != b.owner && !a.markedForRemoval && !b.markedForRemoval &&
                std::abs(a.x - b.x) <= 2.0f * kProjectileRadius)
                a.markedForRemoval = b.markedForRemoval = true;
}

void Bout::knockOut(int player) {
    if ((player != 0 && player != 1) || fighter(player).dead) return;
    MoveData m = moveData(MoveId::None);
    m.knockDown = true;
    // At least 1 damage, so a fighter at zero life but not yet dead goes down too. The last
    // argument rules out a guard.
    applyHit(1 - player, player, MoveId::None, m, std::max(fighter(player).life, 1.0f), false);
}

void Bout::applyHit(int attacker, int defender, MoveId move, const MoveData& m, float damage, bool guardable) {
    Fighter& a = fighter(attacker);
    Fighter& d = fighter(defender);
    // Pushes the defender away from the attacker; at the same x it goes to the right.
    const float away = d.x >= a.x ? 1.0f : -1.0f;
    HitReport report{attacker, defender, move, 0.0f, false, false};
    // A combo spends the gauge; its own hits do not fill it again.
    const bool special = isSpecial(move);

    if (guardable && blocking(d, m.height)) {
        report.blocked = true;
        // Ordinary blocked hits do no damage, while a special's hit of 30 still takes 4.5.
        report.damage = special ? damage * kSpecialChip : 0.0f;
        d.action = Action::BlockStun;
        d.stun = m.blockStun;
        d.frame = 0;
        d.vx = away * m.push * 0.6f;
        if (!special) gainGauge(attacker, kGaugeOnBlocked * a.stats.maxGauge);
    } else {
        report.damage = damage;
        ++d.comboHits;
        ++d.hitsTaken;
        // Being hit ends the defender's own move, so its remaining hits are lost.
        d.move = MoveId::None;
        d.hitsLanded = 0;
        d.frame = 0;
        d.vx = away * m.push;
        if (!special) gainGauge(attacker, kGaugeOnHit * a.stats.maxGauge);
        gainGauge(defender, kGaugeWhenHit * d.stats.maxGauge);
    }
    if (report.damage > 0.0f) {
        d.life = std::max(0.0f, d.life - report.damage);
        if (d.life <= 0.0f) d.dead = true;
    }
    if (!report.blocked) {
        // A hit in the air knocks down whatever the move, since hit stun is a grounded state.
        if (d.dead || m.knockDown || d.airborne()) {
            report.knockDown = true;
            d.action = Action::KnockDown;
            d.stun = 0;
            // Gives a falling fighter a small lift without slowing one that already rises faster.
            if (d.airborne()) d.vy = std::max(d.vy, 2.0f);
        } else {
            d.action = Action::HitStun;
            d.stun = m.hitStun;
        }
    } else if (d.dead) {
        report.knockDown = true;
        d.action = Action::KnockDown;
        d.stun = 0;
    }
    // The listeners run last, so they see the final life and action. The order is hit, life,
    // knock-down.
    if (events.hit) events.hit(report);
    if (report.damage > 0.0f && events.lifeChanged) events.lifeChanged(defender, d.life);
    if (report.knockDown && events.knockedDown) events.knockedDown(defender);
}

void Bout::applyPhysics(int p) {
    Fighter& f = fighter(p);
    // Just the sideways speed is stopped. Falling goes on, or a round end waiting for a landing
    // would never come.
    if (movementsLocked_) f.vx = 0.0f;
    f.x += f.vx * kStep;
    // The upward speed is checked too, because on the step of take-off the fighter is still at
    // height 0.
    if (f.airborne() || f.vy > 0.0f) {
        f.vy -= kGravity * kStep;
        f.y += f.vy * kStep;
        if (f.y <= 0.0f) {
            f.y = 0.0f;
            f.vy = 0.0f;
            // Landing breaks off a jump kick. A knocked-down fighter keeps its action and stays on
            // the floor.
            if (f.action == Action::Jump) {
                f.action = Action::Idle;
                f.frame = 0;
                f.move = MoveId::None;
                f.hitsLanded = 0;
                f.vx = 0.0f;
            }
        }
    }
    // On the ground only walking keeps its speed; a push or a slide dies away.
    if (f.grounded() && f.action != Action::Walk) {
        // Losing 15% a step, a push of 2.0 slides a fighter about 0.22 units in all.
        f.vx *= kPushDecay;
        if (std::abs(f.vx) < 1e-3f) f.vx = 0.0f;
    }
    f.x = std::clamp(f.x, -settings_.arenaHalfWidth, settings_.arenaHalfWidth);
}

void Bout::separate() {
    Fighter& a = fighter(0);
    Fighter& b = fighter(1);
    const float gap = b.x - a.x;
    // A fighter more than 1.08 units up is not pushed, so jumping over the opponent works.
    if (std::abs(gap) >= kMinSeparation || a.y > kStandingHeight * 0.6f || b.y > kStandingHeight * 0.6f) return;
    // Push both apart equally; one against the rope gives the other all of it.
    const float dir = gap >= 0.0f ? 1.0f : -1.0f;
    // At a gap of 0.5 the overlap is 0.3, and both move 0.15.
    const float overlap = kMinSeparation - std::abs(gap);
    const float w = settings_.arenaHalfWidth;
    a.x -= dir * overlap * 0.5f;
    b.x += dir * overlap * 0.5f;
    if (a.x < -w) { b.x += -w - a.x; a.x = -w; }
    if (a.x > w) { b.x -= a.x - w; a.x = w; }
    if (b.x < -w) { a.x += -w - b.x; b.x = -w; }
    if (b.x > w) { a.x -= b.x - w; b.x = w; }
}

void Bout::turnToFace() {
    for (int p = 0; p < 2; ++p) {
        Fighter& f = fighter(p);
        const Fighter& o = fighter(1 - p);
        // The facing holds through moves and stuns, so an attack doesn't swing round midway. At
        // equal x the old facing stays.
        if (!f.canAct() || !f.grounded() || f.x == o.x) continue;
        f.facing = f.x < o.x ? 1 : -1;
    }
}

// Two runs with equal inputs should agree here step by step. State added to the bout that affects
// its course should be mixed in too, or a difference in it goes unnoticed until it shows
// elsewhere.
std::uint64_t Bout::checksum() const {
    std::uint64_t h = 1469598103934665603ULL;
    for (const auto& f : fighters_) {
        for (float v : {f.x, f.y, f.vx, f.vy, f.life, f.gauge}) mixFloat(h, v);
        for (int v : {f.facing, static_cast<int>(f.action), f.frame, f.stun, static_cast<int>(f.move),
                      f.hitsLanded, static_cast<int>(f.dead), f.wonRounds, f.comboHits, static_cast<int>(f.lastButtons),
                      static_cast<int>(f.crouchHeld), static_cast<int>(f.buffered), static_cast<int>(f.bufferedSpecial),
                      f.bufferLeft, static_cast<int>(f.airAttackUsed)})
            mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
    }
    for (const auto& p : projectiles_) {
        mixFloat(h, p.x);
        mixFloat(h, p.y);
        mixFloat(h, p.vx);
        // The lowest bit carries the mark: owner 1 at age 25 gives 2050, or 2051 once marked.
        mix(h, static_cast<std::uint64_t>(p.owner * 1000 + p.age) * 2 + (p.markedForRemoval ? 1 : 0));
    }
    mix(h, static_cast<std::uint64_t>(phase_));
    mix(h, static_cast<std::uint64_t>(round_));
    mix(h, static_cast<std::uint64_t>(roundsPlayed_ * 64 + drawnRounds_));
    mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(winner_ * 4 + roundLoser_)));
    mix(h, static_cast<std::uint64_t>((inputsLocked_ ? 1 : 0) + (timerPaused_ ? 2 : 0) + (movementsLocked_ ? 4 : 0) +
                                      (givenUp_ ? 8 : 0)));
    // Both values run from -1 to 1, so the nine pairs give the distinct numbers 0 to 8.
    mix(h, static_cast<std::uint64_t>((countedAgainst_ + 1) * 3 + (reportedLoser_ + 1)));
    // The actions themselves can't be hashed, so their number stands in for them.
    mix(h, static_cast<std::uint64_t>(scheduled_.size()));
    mixFloat(h, timeLeft_);
    mix(h, static_cast<std::uint64_t>(frame_));
    mix(h, random_.state());
    return h;
}

}  // namespace fighting
