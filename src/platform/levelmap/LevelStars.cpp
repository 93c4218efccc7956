/*
 * Keeps star counts in a map where an absent level reads as 0, which is also what keeps the level
 * after it locked.
 */
#include "platform/levelmap/LevelStars.h"

#include <algorithm>

namespace levelmap {

int InMemoryLevelStars::stars(int level) const {
    const auto it = stars_.find(level);
    return it == stars_.end() ? 0 : it->second;
}

bool InMemoryLevelStars::isLocked(int level) const { return level > 1 && stars(level - 1) <= 0; }

void InMemoryLevelStars::complete(int level, int stars) {
    if (isLocked(level)) return;
    stars_[level] = std::max(this->stars(level), stars);
}

}  // namespace levelmap
