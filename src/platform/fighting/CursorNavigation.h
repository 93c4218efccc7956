#pragma once
// Moving a selection cursor over a grid of buttons by where they are.
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/FocusNavigation.h"

namespace fighting {

// The next of `points` from points[from] in `direction`. On a grid the cursor
// keeps to its row (or column): the nearest ahead on it; at its end, with
// `wrap` on, the farthest back on it, so leaving one edge comes in at the
// other. A point alone on its line moves as the focus moves between buttons,
// and with `wrap` on and nothing ahead, to the far end of the closest line.
// -1 when there is none, or `from` is not a point.
int nextCursorPoint(const std::vector<glm::vec2>& points, int from, input::Direction direction, bool wrap);

}  // namespace fighting
