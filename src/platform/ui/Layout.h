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
// Canvas units to pixels: the smaller of the width and height ratios, so the
// whole 1280×720 reference shows on any window shape; a wider or taller window
// gives the canvas more room, into which the edge-anchored widgets spread.
float canvasScale(const Canvas& canvas, glm::vec2 screenSize);
// A rect's own scale (its transform's local scale, x and y): it shrinks or
// grows the rect about its pivot, and everything inside it with it. Canvases
// and objects without a RectTransform do not scale.
glm::vec2 localScaleOf(const engine::GameObject& object);
// Pixels per layout unit inside the object: the canvas scale times the
// scales of the rects from the canvas down to the object, itself included.
glm::vec2 unitsToPixels(const engine::GameObject& object, glm::vec2 screenSize);
// The object's rect in pixels; objects without a RectTransform take their parent's.
Rect screenRect(const engine::GameObject& object, glm::vec2 screenSize);

}  // namespace ui
