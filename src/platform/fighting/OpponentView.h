#pragma once
// What a player sees of its opponent: the bout as it was a few steps ago.
// A player reacts to what it saw, never to what is happening this very step;
// the lag is its reaction time. Its own fighter it knows as it is now.
#include <array>

#include "platform/fighting/Bout.h"

namespace fighting {

// The opponent on one step, as far as a player can tell.
struct Sight {
    long long frame = -1;
    float x = 0.0f, y = 0.0f, vx = 0.0f, vy = 0.0f;
    Action action = Action::Idle;
    MoveId move = MoveId::None;
    int moveFrame = 0;
    bool fire = false;  // one of the opponent's fires is coming at us
    float fireX = 0.0f;
    int fireBorn = 0;   // the step that fire was thrown, to tell fires apart

    bool attacking() const {
        return move != MoveId::None && move != MoveId::Fire && (action == Action::Attack || action == Action::Jump);
    }
    // The step the move seen started on.
    long long moveStarted() const { return frame - moveFrame; }
    // On its feet with nothing running: it can start anything the next step.
    bool free() const {
        return action == Action::Idle || action == Action::Walk || action == Action::Crouch || action == Action::Block ||
               action == Action::CrouchBlock;
    }
};

class OpponentView {
public:
    static constexpr int kMemory = 64;  // longer than the slowest reaction

    // Remembers this step for `player` (0 or 1). True when the memory starts
    // afresh: the first look, another player, another round or bout, or steps
    // that do not follow on (someone else played in between).
    bool look(const Bout& bout, int player);
    // The opponent `lag` steps ago, or as early as remembered.
    const Sight& seen(int lag) const;
    void reset();

private:
    std::array<Sight, kMemory> sights_{};
    int newest_ = -1;
    int remembered_ = 0;
    int player_ = -1;
    int round_ = 0;
};

}  // namespace fighting
