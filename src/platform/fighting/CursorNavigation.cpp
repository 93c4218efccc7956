#include "platform/fighting/CursorNavigation.h"

#include <cmath>

namespace fighting {

int nextCursorPoint(const std::vector<glm::vec2>& points, int from, input::Direction direction, bool wrap) {
    if (from < 0 || from >= static_cast<int>(points.size())) return -1;
    const glm::vec2 origin = points[static_cast<std::size_t>(from)];
    const int ahead = input::nearestInDirection(origin, direction, points);
    if (ahead >= 0 || !wrap) return ahead;
    const bool horizontal = direction == input::Direction::Left || direction == input::Direction::Right;
    const float sign = direction == input::Direction::Right || direction == input::Direction::Up ? 1.0f : -1.0f;
    constexpr float kSameLine = 1.0f;  // layout rounding must not split a row
    // The closest line first (the same row, when it has others), then the farthest back on it.
    int best = -1;
    float bestAside = 0.0f, bestBack = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 d = points[i] - origin;
        const float along = (horizontal ? d.x : d.y) * sign;
        const float aside = std::fabs(horizontal ? d.y : d.x);
        if (along >= 0.0f) continue;  // only what lies behind
        const bool closerLine = best < 0 || aside < bestAside - kSameLine;
        const bool sameLineFarther = std::fabs(aside - bestAside) <= kSameLine && -along > bestBack;
        if (closerLine || sameLineFarther) {
            best = static_cast<int>(i);
            bestAside = aside;
            bestBack = -along;
        }
    }
    return best;
}

}  // namespace fighting
