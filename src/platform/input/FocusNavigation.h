#pragma once
// Moving a keyboard/gamepad focus between buttons by where they are on screen.
// Points are button centres in pixels, y up.
#include <vector>

#include <glm/glm.hpp>

namespace input {

enum class Direction { Left, Right, Up, Down };

// The point nearest `from` in the direction: only points ahead count, and of
// those the best cos(angle)/distance wins, so a button straight ahead beats a
// closer one far off to the side. -1 when nothing lies that way.
int nearestInDirection(glm::vec2 from, Direction direction, const std::vector<glm::vec2>& points);
// Where focus starts: the top row first, left to right. -1 when empty.
int firstInReadingOrder(const std::vector<glm::vec2>& points);

}  // namespace input
