#pragma once
// Where widgets are on screen: rect layout from the canvas down, with the
// canvas scaled from its 1280×720 reference to the screen when it asks for it.
// Rects are in screen pixels with y growing upwards from the bottom edge.
#include <glm/glm.hpp>

#include "platform/ui/RectTransform.h"

namespace engine { class GameObject; }

namespace ui {

class Canvas;

// The canvas an object belongs to (the nearest one above it), or none.
Canvas* canvasOf(const engine::GameObject& object);
// Canvas units to pixels: the geometric mean of the width and height ratios.
float canvasScale(const Canvas& canvas, glm::vec2 screenSize);
// The object's rect in pixels; objects without a RectTransform take their
// parent's. A widget's transform scale scales it and everything below it
// about its pivot.
Rect screenRect(const engine::GameObject& object, glm::vec2 screenSize);

}  // namespace ui
