#pragma once
// The computer's fighter: reads the bout as a player would see it and
// answers with controls, one step at a time.
//
// It sees its opponent as the bout was a few steps ago (its reaction time,
// shorter at higher levels) and its own fighter as it is now. Each level sets
// how fast it reacts, how often it guards an attack it sees start and at the
// right height, how it keeps its distance, punishes a whiffed move, throws
// and ducks fire, spends a full gauge, and how often it simply blunders.
//
// Deterministic: its only chance is its own random source, seeded by the
// caller. It can take over at any moment (mid-round, mid-move, after a human
// played): what it remembers is rebuilt from the bout whenever the steps it
// is shown do not follow on.
#include <array>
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
    // Forgets what it saw and planned (its random source goes on).
    void reset();

    // How one level fights. Chances are 0..1.
    struct Style {
        int reaction;      // steps its view of the opponent lags behind
        int planSteps;     // steps a choice made in neutral lasts
        float aggression;  // attacks when the opponent is in reach
        float guard;       // guards an attack it sees coming
        float readHeight;  // … at the right height (else it guesses)
        float punish;      // hits back into a recovery it sees
        float antiAir;     // meets a jump-in with a punch
        float fire;        // throws fire from afar
        float duck;        // ducks a fire coming at it
        float special;     // spends a full gauge when close
        float spacing;     // steps back out of reach rather than stand
        float mistake;     // a choice is a blunder: idling or a wrong button
    };
    static const Style& style(Difficulty d);

private:
    // What it saw of the opponent on one step.
    struct Sight {
        long long frame = -1;
        float x = 0.0f, y = 0.0f, vx = 0.0f;
        Action action = Action::Idle;
        MoveId move = MoveId::None;
        int moveFrame = 0;
        bool fire = false;  // one of the opponent's fires is coming at us
        float fireX = 0.0f;
        int fireBorn = 0;   // the step that fire was thrown, to tell fires apart
    };
    enum class Plan : std::uint8_t { Idle, Approach, Retreat, Guard, Crouch, JumpIn, Attack, Fire, Blunder };

    void look(const Bout& bout, int player);
    const Sight& seen() const;
    FighterInput decide(const Bout& bout, int player);
    void choosePlan(const Fighter& me, const Sight& them, bool ownFire);
    FighterInput follow(const Fighter& me, const Sight& them);

    Difficulty difficulty_;
    Style style_;
    BoutRandom random_;

    static constexpr int kMemory = 64;  // longer than the slowest reaction
    std::array<Sight, kMemory> sights_{};
    int newest_ = -1;
    int remembered_ = 0;
    int player_ = -1;
    int round_ = 0;

    // Reactions, decided once per attack or fire seen.
    long long attackSeen_ = -1;
    long long guardUntil_ = -1;
    bool guardLow_ = false;
    long long recoverySeen_ = -1;
    int fireSeen_ = -1;
    bool duckFire_ = false;
    long long jumpSeen_ = -1;
    bool meetJump_ = false;

    // What it is doing in neutral.
    Plan plan_ = Plan::Idle;
    int planLeft_ = 0;
    float planRange_ = 0.0f;  // the distance an approach or retreat aims for
    MoveId planMove_ = MoveId::None;
    FighterInput blunder_{};
};

}  // namespace fighting
