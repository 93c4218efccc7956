#include "platform/fighting/CursorNavigation.h"

#include <cmath>

namespace fighting {

namespace {

constexpr float kSameLine = 1.0f;  // layout rounding must not split a row or a column

struct Axis {
    bool horizontal;
    float sign;
};

Axis axisOf(input::Direction d) {
    const bool horizontal = d == input::Direction::Left || d == input::Direction::Right;
    const float sign = d == input::Direction::Right || d == input::Direction::Up ? 1.0f : -1.0f;
    return {horizontal, sign};
}

// How far `d` goes the way of the axis, and how far it lies aside of it.
float along(const Axis& a, glm::vec2 d) { return (a.horizontal ? d.x : d.y) * a.sign; }
float aside(const Axis& a, glm::vec2 d) { return std::fabs(a.horizontal ? d.y : d.x); }

}  // namespace

int nextCursorPoint(const std::vector<glm::vec2>& points, int from, input::Direction direction, bool wrap) {
    if (from < 0 || from >= static_cast<int>(points.size())) return -1;
    const glm::vec2 origin = points[static_cast<std::size_t>(from)];
    const Axis axis = axisOf(direction);

    // On a grid the cursor keeps to its row (or column): the nearest ahead on
    // it, else, wrapping, the farthest back on it.
    int nearestOnLine = -1, farthestBackOnLine = -1;
    float nearest = 0.0f, farthest = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 d = points[i] - origin;
        if (aside(axis, d) > kSameLine) continue;
        const float a = along(axis, d);
        if (a > 0.0f && (nearestOnLine < 0 || a < nearest)) {
            nearestOnLine = static_cast<int>(i);
            nearest = a;
        } else if (a < 0.0f && -a > farthest) {
            farthestBackOnLine = static_cast<int>(i);
            farthest = -a;
        }
    }
    if (nearestOnLine >= 0) return nearestOnLine;
    if (wrap && farthestBackOnLine >= 0) return farthestBackOnLine;

    // Alone on its line (or not wrapping): as the focus moves between buttons.
    const int ahead = input::nearestInDirection(origin, direction, points);
    if (ahead >= 0 || !wrap) return ahead;

    // Nothing ahead at all: the closest line behind, the farthest back on it.
    int best = -1;
    float bestAside = 0.0f, bestBack = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 d = points[i] - origin;
        const float a = along(axis, d), s = aside(axis, d);
        if (a >= 0.0f) continue;
        const bool closerLine = best < 0 || s < bestAside - kSameLine;
        const bool sameLineFarther = std::fabs(s - bestAside) <= kSameLine && -a > bestBack;
        if (closerLine || sameLineFarther) {
            best = static_cast<int>(i);
            bestAside = s;
            bestBack = -a;
        }
    }
    return best;
}

}  // namespace fighting
