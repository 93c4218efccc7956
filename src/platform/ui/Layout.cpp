#include "platform/ui/Layout.h"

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
    return std::sqrt((screen.x / Canvas::kReferenceWidth) * (screen.y / Canvas::kReferenceHeight));
}

namespace {

// The rect from the anchors alone, before any object's scale.
Rect laidOut(const engine::GameObject& object, glm::vec2 screen) {
    if (object.getComponent<Canvas>()) return {0, 0, screen.x, screen.y};
    const engine::GameObject* parent = object.parent();
    const Rect parentRect = parent ? laidOut(*parent, screen) : Rect{0, 0, screen.x, screen.y};
    const auto* rt = object.getComponent<RectTransform>();
    if (!rt) return parentRect;
    const Canvas* canvas = canvasOf(object);
    const float s = canvas ? canvasScale(*canvas, screen) : 1.0f;
    // Lay out in canvas units, then scale back to pixels.
    const Rect units{parentRect.x / s, parentRect.y / s, parentRect.w / s, parentRect.h / s};
    const Rect r = rt->rectIn(units);
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

}  // namespace

Rect screenRect(const engine::GameObject& object, glm::vec2 screen) {
    Rect r = laidOut(object, screen);
    // Each scaled widget on the way up shrinks or grows its whole branch
    // about its own pivot (a dialog growing in, a pulsing badge).
    for (const engine::GameObject* a = &object; a && !a->getComponent<Canvas>(); a = a->parent()) {
        const glm::vec3& scale = a->transform().localScale;
        const auto* rt = a->getComponent<RectTransform>();
        if (!rt || (scale.x == 1.0f && scale.y == 1.0f)) continue;
        const Rect own = laidOut(*a, screen);
        const glm::vec2 pivot{own.x + own.w * rt->pivot.x, own.y + own.h * rt->pivot.y};
        r = {pivot.x + (r.x - pivot.x) * scale.x, pivot.y + (r.y - pivot.y) * scale.y, r.w * scale.x, r.h * scale.y};
    }
    return r;
}

}  // namespace ui
