/*
 * Picks the index of a button from screen positions alone, in one pass over the points and with no
 * state kept.
 */
#include "platform/input/FocusNavigation.h"

#include <cmath>

namespace input {

namespace {

glm::vec2 unit(Direction d) {
    switch (d) {
        case Direction::Left: return {-1, 0};
        case Direction::Right: return {1, 0};
        case Direction::Up: return {0, 1};
        case Direction::Down: return {0, -1};
    }
    return {0, 0};
}

}  // namespace

int nearestInDirection(glm::vec2 from, Direction direction, const std::vector<glm::vec2>& points) {
    const glm::vec2 dir = unit(direction);
    int best = -1;
    float bestScore = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 offset = points[i] - from;
        const float ahead = glm::dot(dir, offset);
        // Drops points behind or exactly beside, and the starting point itself, whose zero
        // distance would divide by zero below.
        if (ahead <= 0.0f) continue;
        // Equals cos(angle)/distance without a square root. Going right from (0, 0), a point at
        // (100, 0) scores 0.01, while (50, 80) is closer but scores about 0.0056. On a tie the
        // earlier point stays.
        const float score = ahead / glm::dot(offset, offset);
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int firstInReadingOrder(const std::vector<glm::vec2>& points) {
    constexpr float kSameRow = 1.0f;  // pixels; rounding in layout must not split a row
    int best = -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        const glm::vec2 p = points[i], b = points[best];
        // Heights 500 and 500.8 count as one row, where the smaller x wins.
        const bool higher = p.y > b.y + kSameRow;
        const bool sameRowLeft = std::fabs(p.y - b.y) <= kSameRow && p.x < b.x;
        if (higher || sameRowLeft) best = static_cast<int>(i);
    }
    return best;
}

}  // namespace input
