#pragma once
// The computer's fighter: reads the bout as a player would see it and
// answers with controls, one step at a time.
//
// It sees its opponent as the bout was a few steps ago (its reaction time,
// shorter at higher levels) and its own fighter as it is now. What it cannot
// react to it can still expect: a level that anticipates guards when the
// opponent has been pressing or right after it was hit, and a level that
// reads notices a move repeated again and again and answers it — guards it,
// hits back after it, picks a move that reaches further or lower. Each level
// also sets how often it guards an attack it sees in time and at the right
// height, how it keeps its distance, punishes a whiffed or guarded move,
// aims at the height the opponent stands at, throws and ducks fire, spends a
// full gauge, and how often it simply blunders.
//
// Deterministic: its only chance is its own random source, seeded by the
// caller. It can take over at any moment (mid-round, mid-move, after a human
// played): what it remembers is rebuilt from the bout whenever the steps it
// is shown do not follow on.
#include <array>
#include <cstdint>

#include "platform/fighting/Bout.h"
#include "platform/fighting/Difficulty.h"
#include "platform/fighting/OpponentView.h"

namespace fighting {

class ComputerOpponent {
public:
    // How it fights. Chances are 0..1.
    struct Style {
        int reaction;      // steps its view of the opponent lags behind
        int planSteps;     // steps a choice made in neutral lasts
        float aggression;  // attacks when the opponent is in reach
        float guard;       // guards an attack it sees coming in time
        float readHeight;  // … at the right height (else it guesses)
        float anticipate;  // guards when the opponent has been pressing, and after a hit
        float read;        // answers a move the opponent keeps repeating
        float punish;      // hits back into a recovery, a slow start-up or after a guarded hit
        float aim;         // picks a move that hits the height the opponent is at
        float antiAir;     // meets a jump-in with a punch
        float fire;        // throws fire from afar
        float duck;        // ducks a fire coming at it
        float special;     // spends a full gauge when close
        float spacing;     // steps back out of reach rather than stand
        float mistake;     // a choice is a blunder: idling or a wrong button
    };

    // A level, on the form it draws for this bout from `seed`.
    ComputerOpponent(Difficulty difficulty, std::uint64_t seed);
    // One that plays exactly `style`, whatever the day (for measuring styles).
    ComputerOpponent(Difficulty difficulty, const Style& style, std::uint64_t seed);

    Difficulty difficulty() const { return difficulty_; }
    // The controls for `player` (0 or 1) this step.
    FighterInput think(const Bout& bout, int player);
    // Forgets what it saw and planned (its random source goes on).
    void reset();

    // The style at a skill from 0 (a novice) to 1 (a master).
    static Style styleAt(float skill);
    // A level's skill on an average day; a bout's form strays from it by up to kFormSpread.
    static float levelSkill(Difficulty d);
    static constexpr float kFormSpread = 0.48f;
    // The style of a level on an average day.
    static Style style(Difficulty d);

    // This bout's skill and style: the level's, moved by the form drawn for the bout.
    float skill() const { return skill_; }
    const Style& currentStyle() const { return style_; }

private:
    enum class Plan : std::uint8_t { Idle, Approach, Retreat, Guard, Crouch, JumpIn, Attack, Fire, Blunder };

    FighterInput decide(const Bout& bout, int player);
    void noteAttack(MoveId move);
    MoveId repeatedMove() const;
    bool expectLow() const;
    MoveId pickAttack(float dist, const Sight& them);
    FighterInput answerHabit(MoveId habit, const Fighter& me, const Sight& them, long long now, bool ownFire);
    void choosePlan(const Fighter& me, const Sight& them, bool ownFire, bool pressed);
    FighterInput follow(const Fighter& me, const Sight& them);

    Difficulty difficulty_;
    BoutRandom random_;
    float skill_;
    Style style_;
    OpponentView view_;

    // The opponent's last attacks seen, newest last: what it keeps doing.
    static constexpr int kHabits = 4;
    std::array<MoveId, kHabits> habits_{};
    int habitCount_ = 0;
    MoveId answering_ = MoveId::None;  // the habit it has decided to answer

    // Reactions, decided once per attack, fire, jump, guard or hit.
    long long notedAt_ = -1;      // the last attack added to the habits
    long long attackSeen_ = -1;
    long long guardUntil_ = -1;
    bool guardLow_ = false;
    long long recoverySeen_ = -1;
    long long startSeen_ = -1;
    int fireSeen_ = -1;
    bool duckFire_ = false;
    long long jumpSeen_ = -1;
    bool meetJump_ = false;
    long long pressedAt_ = -1000;  // the last step an attack was seen close by
    Action lastAction_ = Action::Idle;  // its own, a step ago
    long long blockedAt_ = -1;     // the step its guard last took a hit
    bool punishBlock_ = false;

    // What it is doing in neutral.
    Plan plan_ = Plan::Idle;
    int planLeft_ = 0;
    float planRange_ = 0.0f;  // the distance an approach or retreat aims for
    MoveId planMove_ = MoveId::None;
    FighterInput blunder_{};
};

}  // namespace fighting
