/*
 * Works out a UI object's rectangle in pixels by recursing up to its canvas, which fills the
 * screen, and laying out each object inside its parent's result. Nothing is cached: at each level
 * unitsToPixels climbs the same chain again for the scale. The functions only read the tree.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"

namespace ui {

Canvas* canvasOf(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

float canvasScale(const Canvas& canvas, glm::vec2 screen) {
    if (!canvas.scaleWithScreenSize || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // A 1920×720 window gives min(1.5, 1) = 1.
    return std::min(screen.x / Canvas::kReferenceWidth, screen.y / Canvas::kReferenceHeight);
}

glm::vec2 localScaleOf(const engine::GameObject& object) {
    if (object.getComponent<Canvas>() || !object.getComponent<RectTransform>()) return glm::vec2(1.0f);
    return glm::vec2(object.transform().localScale);
}

glm::vec2 unitsToPixels(const engine::GameObject& object, glm::vec2 screen) {
    glm::vec2 s(1.0f);
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        // The canvas ends the climb before its own local scale could count.
        if (auto* c = o->getComponent<Canvas>()) return s * canvasScale(*c, screen);
        s *= localScaleOf(*o);
    }
    return s;
}

Rect screenRect(const engine::GameObject& object, glm::vec2 screen) {
    if (object.getComponent<Canvas>()) return {0, 0, screen.x, screen.y};
    const engine::GameObject* parent = object.parent();
    const Rect parentRect = parent ? screenRect(*parent, screen) : Rect{0, 0, screen.x, screen.y};
    const auto* rt = object.getComponent<RectTransform>();
    if (!rt) return parentRect;
    // Lay out in the parent's units (canvas units under any scaled rects
    // above), scale the rect about its pivot, then go back to pixels.
    const glm::vec2 s = parent ? unitsToPixels(*parent, screen) : glm::vec2(1.0f);
    // A branch scaled to nothing (a dialog about to grow in) is a point.
    if (s.x == 0.0f || s.y == 0.0f) return {parentRect.x, parentRect.y, 0, 0};
    const Rect units{parentRect.x / s.x, parentRect.y / s.y, parentRect.w / s.x, parentRect.h / s.y};
    const Rect r = rt->rectIn(units);
    const glm::vec2 k = localScaleOf(object);
    const glm::vec2 pivot{r.x + r.w * rt->pivot.x, r.y + r.h * rt->pivot.y};
    // On a 2560×1440 screen s is 2, so a canvas child is laid out in 1280×720 units. A centred
    // 100×100 rect has its pivot at (640, 360); a local scale of 0.5 makes it 50×50 at (615, 335),
    // which is 100×100 pixels at (1230, 670).
    const Rect scaled{pivot.x - r.w * k.x * rt->pivot.x, pivot.y - r.h * k.y * rt->pivot.y, r.w * k.x, r.h * k.y};
    return {scaled.x * s.x, scaled.y * s.y, scaled.w * s.x, scaled.h * s.y};
}

}  // namespace ui
