/*
 * Turns a finger's pixel position into an offset in canvas units, and that into a value per axis.
 * The raw offset is kept for the knob, which is held inside the ring only when drawn.
 */
#include "platform/touch/TouchStick.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

namespace touch {

namespace {

// With a dead zone of 0.12, 0.56 gives 0.44 / 0.88 = 0.5, and -0.56 gives -0.5.
float axisValue(float t, float deadZone) {
    const float a = std::min(std::fabs(t), 1.0f);
    if (a <= deadZone) return 0.0f;
    // Rescaled past the dead zone, so the rim reads exactly 1.
    return std::copysign((a - deadZone) / (1.0f - deadZone), t);
}

glm::vec2 insideCircle(glm::vec2 v, float radius) {
    const float length = glm::length(v);
    return length > radius && length > 0.0f ? v * (radius / length) : v;
}

}  // namespace

// Axes are treated separately, so a diagonal pull of (80, 80) at radius 80 reads (1, 1). Capping
// the dead zone at 0.95 keeps axisValue from dividing by zero.
glm::vec2 stickValue(glm::vec2 offset, float radius, float deadZone) {
    if (radius <= 0.0f) return glm::vec2(0.0f);
    deadZone = std::clamp(deadZone, 0.0f, 0.95f);
    return {axisValue(offset.x / radius, deadZone), axisValue(offset.y / radius, deadZone)};
}

void TouchStick::setInputEnabled(bool on) {
    inputEnabled_ = on;
    // Enabling again does not resume the drag, as drag() ignores a stick that is not grabbed.
    if (!on) letGo();
}

void TouchStick::setShown(bool on) {
    shown_ = on;
    engine::setActive(graphic, on);
}

bool TouchStick::contains(glm::vec2 point, glm::vec2 screen) const {
    return ui::screenRect(gameObject(), screen).contains(point);
}

void TouchStick::grab(std::int64_t pointer, glm::vec2 point, glm::vec2 screen) {
    // Must be set before drag(), which otherwise returns at once.
    grabbed_ = true;
    pointer_ = pointer;
    drag(point, screen);
}

void TouchStick::drag(glm::vec2 point, glm::vec2 screen) {
    if (!grabbed_) return;
    // In the stick's own units, so a stick drawn smaller takes a shorter pull.
    const float scale = std::max(1e-6f, ui::unitsToPixels(gameObject(), screen).x);
    offset_ = (point - ui::screenRect(gameObject(), screen).center()) / scale;
    value_ = stickValue(offset_, radius, deadZone);
}

void TouchStick::letGo() {
    grabbed_ = false;
    offset_ = value_ = glm::vec2(0.0f);
}

void TouchStick::placeKnob(glm::vec2 idle) {
    ui::RectTransform* rt = knob.get();
    if (!rt) return;
    glm::vec2 offset(0.0f);
    if (usable()) offset = grabbed_ ? offset_ : glm::clamp(idle, -1.0f, 1.0f) * radius;
    rt->anchoredPosition = insideCircle(offset, radius);
}

}  // namespace touch
