#pragma once
// The bout itself: two fighters facing each other on a line through the
// arena, stepped at a fixed 60 Hz. Pure simulation — no engine objects — so a
// seed and the two input streams give the same bout frame for frame; the
// engine-side battle controller shows it, and the headless `sim` runs it bare.
//
// Rounds: an intro with the inputs locked, the fight, and the round's end. A
// KO or the timer running out ends the round; once both fighters stand on the
// ground the round-end handler runs for the loser. The default handler (the
// framework's own rules) counts the round, starts the next one or, when the
// game is decided, plays the winner's outro and ends the game. The game plugs
// its own handlers in over these defaults.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/fighting/BoutRandom.h"
#include "platform/fighting/Moves.h"

namespace fighting {

// One fighter's controls for one step. Horizontal is on screen (right +),
// the bout turns it into forward and back.
struct FighterInput {
    enum Button : std::uint16_t {
        Punch1 = 1 << 0,
        Kick1 = 1 << 1,
        Punch2 = 1 << 2,
        Kick2 = 1 << 3,
        Fire = 1 << 4,
        Block = 1 << 5,
    };
    std::int8_t horizontal = 0;  // -1, 0, 1
    std::int8_t vertical = 0;    // -1 crouch, 0, 1 jump
    std::uint16_t buttons = 0;   // held this step
    std::int8_t special = -1;    // a combo button pressed this step (0..9), or -1

    bool held(Button b) const { return (buttons & b) != 0; }
    bool operator==(const FighterInput&) const = default;
};

enum class Action : std::uint8_t {
    Idle, Walk, Crouch, Jump, Block, CrouchBlock, Attack,
    HitStun, BlockStun, KnockDown, GetUp, Outro, Defeated
};
const char* actionName(Action a);

// What the game's training watches: is the fighter reeling from a hit.
enum class SubState : std::uint8_t { Resting, Stunned };

struct FighterStats {
    float maxLife = 1000.0f;
    float maxGauge = 100.0f;
};

struct Fighter {
    FighterStats stats;
    float x = 0.0f, y = 0.0f;     // along the line, height of the feet
    float vx = 0.0f, vy = 0.0f;   // units per second
    int facing = 1;               // +1 looks right, -1 left
    Action action = Action::Idle;
    int frame = 0;                // steps spent in the action
    int stun = 0;                 // steps of stun left
    MoveId move = MoveId::None;
    int hitsLanded = 0;           // of the current move
    float life = 1000.0f;
    float gauge = 0.0f;
    bool dead = false;
    int wonRounds = 0;
    int comboHits = 0;            // consecutive hits taken without recovering
    int hitsTaken = 0;            // clean hits taken this game
    std::uint16_t lastButtons = 0;  // edges are this step's buttons not held last step
    bool crouchHeld = false;        // holding down this step: a guard in block stun keeps its height
    std::uint16_t buffered = 0;     // the last press, still good for `bufferLeft` steps
    std::int8_t bufferedSpecial = -1;
    int bufferLeft = 0;
    bool airAttackUsed = false;     // one attack per jump

    bool grounded() const { return y <= 0.0f && vy == 0.0f; }
    bool airborne() const { return !grounded(); }
    bool canAct() const { return action == Action::Idle || action == Action::Walk || action == Action::Crouch ||
                                 action == Action::Block || action == Action::CrouchBlock; }
    SubState subState() const {
        return action == Action::HitStun || action == Action::KnockDown ? SubState::Stunned : SubState::Resting;
    }
};

struct Projectile {
    int owner = 0;  // 0 or 1
    float x = 0.0f, y = 0.0f, vx = 0.0f;
    int age = 0;
    bool markedForRemoval = false;
};

struct HitReport {
    int attacker = 0, defender = 0;  // 0 or 1
    MoveId move = MoveId::None;      // MoveId::Fire for a projectile
    float damage = 0.0f;
    bool blocked = false;
    bool knockDown = false;
};

struct BoutSettings {
    int totalRounds = 3;
    float roundTime = 99.0f;       // seconds; 0 or less: no timer
    float introSeconds = 1.5f;     // "ROUND n" … "FIGHT!" with inputs locked
    float newRoundDelay = 2.5f;
    float endGameDelay = 2.5f;
    float retryDelay = 0.25f;      // a round end waits for fighters in the air
    int drawnRoundsLimit = 3;      // drawn rounds before the game is a draw
    float arenaHalfWidth = 6.0f;
};

class Bout {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    enum class Phase : std::uint8_t { Intro, Fight, RoundOver, Between, GameOver };

    Bout(BoutSettings settings, std::array<FighterStats, 2> stats, std::uint64_t seed);

    // Extension points. Each starts as the framework's default; the game
    // replaces them. Players are 0 (player 1) and 1 (player 2).
    std::function<void(int loser)> roundEndHandler;           // the round is decided against `loser`
    std::function<void(int player, Fighter&)> characterStart; // a fighter enters the bout
    std::function<void(int winner, int loser)> gameEndHandler;

    // Events for overlays and the game.
    struct Events {
        std::function<void(int round)> roundBegins;         // the intro starts
        std::function<void()> fightBegins;                   // inputs unlock
        std::function<void(int winner, int loser)> roundEnds;
        std::function<void(int winner, int loser)> gameEnds;  // winner -1 on a drawn game
        std::function<void(int player, float life)> lifeChanged;
        std::function<void(const HitReport&)> hit;
        std::function<void(int player)> knockedDown;
    } events;

    void step(const std::array<FighterInput, 2>& inputs);

    // The framework's default handlers, for games that call them from theirs.
    void defaultRoundEnd(int loser);
    void defaultCharacterStart(int player, Fighter& f);
    void defaultGameEnd(int winner, int loser);

    // Operations the game calls during a bout.
    void lockInputs(bool locked) { inputsLocked_ = locked; }
    bool inputsLocked() const { return inputsLocked_; }
    // No travel along the line while locked; a fighter in the air still comes down.
    void lockMovements(bool locked) { movementsLocked_ = locked; }
    bool movementsLocked() const { return movementsLocked_; }
    void pauseTimer() { timerPaused_ = true; }
    void resumeTimer() { timerPaused_ = false; }
    bool timerPaused() const { return timerPaused_; }
    // Back to standing; a combo's gauge drain (it spends the gauge over the
    // move's frames) stops with it.
    void endMove(int player);
    void removeProjectiles(int player);   // marks them; they go at the end of the step

    // The pieces a round end is made of (the default one is built from them).
    void addWonRound(int player);         // won rounds + 1, one more round played
    void reportRoundEnd(int winner, int loser);
    void startNewRoundAfterDelay();       // after the new-round delay
    void endGameAfterDelay(int winner);   // after the end-game delay
    void startNewRound();                 // positions, life and gauge reset, intro
    // Reports the game's end now; nothing queued (a next round) runs after it.
    void endGame(int winner);
    void playOutro(int player);
    // Accepts the defeat: the bout locks, the round end is reported with the
    // opponent as winner (unless it already was) and the game ends after the
    // end-game delay; no later hit, stand-up or queued round changes that.
    void giveUp(int player);
    // Back on its feet with exactly `life` (even above its maximum), and the
    // round goes on: a round already counted against the player is taken
    // back, and a clock that ran out starts again. Not once the game is over
    // or given up.
    void standUp(int player, float life);
    void resetRoundData(int player);      // position, action and life as at a round's start
    // Between rounds: both fighters back on their feet in their corners,
    // squared up, with the life and rounds they have (the next round restores
    // the life). Not once the game is over or given up.
    void toCorners();
    void setLife(int player, float life);
    void setGauge(int player, float gauge);
    // A hit from the opponent, past any guard, takes all of the player's life
    // (a developer's cheat; it goes the way every hit goes, events included).
    void knockOut(int player);
    // Runs `action` after `seconds` of bout time (steps, at least one), in order
    // of due step, then of scheduling. Cancelling from inside an action also
    // drops the others due on the same step.
    void schedule(float seconds, std::function<void()> action);
    void cancelScheduled() { scheduled_.clear(); }

    const Fighter& fighter(int p) const { return fighters_[static_cast<std::size_t>(p)]; }
    Fighter& fighter(int p) { return fighters_[static_cast<std::size_t>(p)]; }
    const std::vector<Projectile>& projectiles() const { return projectiles_; }
    const BoutSettings& settings() const { return settings_; }
    Phase phase() const { return phase_; }
    int round() const { return round_; }            // 1-based
    int roundsPlayed() const { return roundsPlayed_; }
    float timeLeft() const { return timeLeft_; }
    long long frame() const { return frame_; }
    bool gameOver() const { return phase_ == Phase::GameOver; }
    int winner() const { return winner_; }           // -1 until decided, or on a draw
    BoutRandom& random() { return random_; }
    float distance() const { return fighters_[1].x - fighters_[0].x; }

    // A digest of the whole state, to compare two runs frame by frame.
    std::uint64_t checksum() const;

private:
    void beginRound();
    void stepFighter(int p, const FighterInput& in);
    void startMove(int p, MoveId move);
    void stepMove(int p);
    void resolveHits();
    void stepProjectiles();
    void applyHit(int attacker, int defender, MoveId move, const MoveData& m, float damage, bool guardable = true);
    void drawRound();
    bool ownFireAlive(int p) const;
    void applyPhysics(int p);
    void separate();
    void turnToFace();
    void checkRoundOver();
    void tryRoundEnd();
    void runScheduled();
    bool blocking(const Fighter& f, HitHeight height) const;
    void gainGauge(int p, float amount);

    BoutSettings settings_;
    std::array<Fighter, 2> fighters_;
    std::vector<Projectile> projectiles_;
    BoutRandom random_;
    Phase phase_ = Phase::Intro;
    int round_ = 1;
    int roundsPlayed_ = 0;
    int drawnRounds_ = 0;
    int roundLoser_ = -1;        // set when a round is decided
    float timeLeft_ = 0.0f;
    int introLeft_ = 0;
    bool inputsLocked_ = true;
    bool movementsLocked_ = false;
    bool timerPaused_ = false;
    bool givenUp_ = false;
    int countedAgainst_ = -1;    // the loser of this round, once it was counted
    int reportedLoser_ = -1;     // the loser of this round, once its end was reported
    int winner_ = -1;
    long long frame_ = 0;
    struct Scheduled {
        long long due;
        long long order;
        std::function<void()> action;
    };
    std::vector<Scheduled> scheduled_;
    long long scheduleOrder_ = 0;
};

}  // namespace fighting
