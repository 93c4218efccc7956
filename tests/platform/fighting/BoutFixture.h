#pragma once
// A bout already past its intro, with the fighters placed by hand and every
// hit and round end recorded, for tests of the bout's rules.
#include <vector>

#include "platform/fighting/Bout.h"

namespace bouttest {

using fighting::Action;
using fighting::Bout;
using fighting::BoutSettings;
using fighting::FighterInput;
using fighting::FighterStats;
using fighting::HitReport;
using fighting::MoveId;

inline FighterInput press(std::uint16_t buttons, int vertical = 0, int horizontal = 0) {
    FighterInput in;
    in.buttons = buttons;
    in.vertical = static_cast<std::int8_t>(vertical);
    in.horizontal = static_cast<std::int8_t>(horizontal);
    return in;
}
inline FighterInput hold(int vertical, int horizontal = 0, std::uint16_t buttons = 0) {
    return press(buttons, vertical, horizontal);
}
inline FighterInput special(int k) {
    FighterInput in;
    in.special = static_cast<std::int8_t>(k);
    return in;
}

struct RoundEnd {
    int winner, loser;
    long long frame;
};

class Arena {
public:
    explicit Arena(BoutSettings settings = {}, std::array<FighterStats, 2> stats = {})
        : bout(settings, stats, 7) {
        bout.events.hit = [this](const HitReport& h) { hits.push_back(h); };
        bout.events.roundEnds = [this](int w, int l) { roundEnds.push_back({w, l, bout.frame()}); };
        bout.events.gameEnds = [this](int w, int) { gameEnds.push_back(w); };
        while (bout.phase() == Bout::Phase::Intro) bout.step({});
    }

    // Both on the ground at x0 and x1, facing each other, doing nothing.
    void place(float x0, float x1) {
        for (int p = 0; p < 2; ++p) {
            auto& f = bout.fighter(p);
            f.x = p == 0 ? x0 : x1;
            f.y = f.vx = f.vy = 0.0f;
            f.action = Action::Idle;
            f.move = MoveId::None;
            f.frame = f.stun = 0;
        }
        bout.fighter(0).facing = x0 < x1 ? 1 : -1;
        bout.fighter(1).facing = -bout.fighter(0).facing;
    }

    void step(FighterInput p0 = {}, FighterInput p1 = {}, int times = 1) {
        for (int i = 0; i < times; ++i) bout.step({p0, p1});
    }
    // Player `attacker` presses `in` once, then both hold `defence`/nothing for `steps`.
    void attack(int attacker, FighterInput in, FighterInput defence = {}, int steps = 40) {
        std::array<FighterInput, 2> first{}, rest{};
        first[static_cast<std::size_t>(attacker)] = in;
        first[static_cast<std::size_t>(1 - attacker)] = defence;
        rest[static_cast<std::size_t>(1 - attacker)] = defence;
        FighterInput held = in;
        held.buttons = 0;
        held.special = -1;
        rest[static_cast<std::size_t>(attacker)] = held;
        bout.step(first);
        for (int i = 1; i < steps; ++i) bout.step(rest);
    }

    Bout bout;
    std::vector<HitReport> hits;
    std::vector<RoundEnd> roundEnds;
    std::vector<int> gameEnds;
};

// Player `winner` knocks the other out with one jab from close by.
inline void knockOut(Arena& a, int winner) {
    a.place(-0.5f, 0.5f);
    a.bout.setLife(1 - winner, 1.0f);
    a.attack(winner, press(FighterInput::Punch1), {}, 20);
}

}  // namespace bouttest
