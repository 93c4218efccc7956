/*
 * Records the opponent once a step in a ring of sights and hands back an older one on request.
 * look() has to run before seen() on a step, or the lag counts from a stale sight.
 */
#include "platform/fighting/OpponentView.h"

#include <algorithm>
#include <cmath>

namespace fighting {

void OpponentView::reset() {
    newest_ = -1;
    remembered_ = 0;
    player_ = -1;
    round_ = 0;
}

bool OpponentView::look(const Bout& bout, int player) {
    const long long frame = bout.frame();
    const bool same = newest_ >= 0 && player == player_ && bout.round() == round_;
    const long long last = newest_ >= 0 ? sights_[static_cast<std::size_t>(newest_)].frame : -1;
    if (same && frame == last) return false;  // asked twice in one step
    // A gap in the steps also clears the ring, because seen() counts entries and not frames.
    const bool afresh = !same || frame != last + 1;
    if (afresh) {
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
    s.vy = them.vy;
    s.action = them.action;
    s.move = them.move;
    s.moveFrame = them.frame;
    float nearest = 1e9f;
    for (const Projectile& pr : bout.projectiles()) {
        // Fire that is level with us or flying away is no threat and is skipped.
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
    return afresh;
}

const Sight& OpponentView::seen(int lag) const {
    const int back = std::clamp(lag, 0, std::max(0, remembered_ - 1));
    // Adding kMemory keeps the index from going negative: newest 2 with lag 15 gives (2 - 15 + 64)
    // % 64 = 51.
    return sights_[static_cast<std::size_t>((std::max(newest_, 0) - back + kMemory) % kMemory)];
}

}  // namespace fighting
