#pragma once
// Moving a selection cursor over a grid of buttons by where they are.
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/FocusNavigation.h"

namespace fighting {

// The next of `points` from points[from] in `direction`: the nearest ahead, as
// the focus moves between buttons. Nothing ahead and `wrap` on: the farthest
// back in the same row (or column), so leaving one edge comes in at the other.
// -1 when there is none, or `from` is not a point.
int nextCursorPoint(const std::vector<glm::vec2>& points, int from, input::Direction direction, bool wrap);

}  // namespace fighting
