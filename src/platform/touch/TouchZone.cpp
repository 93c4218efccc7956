#include "platform/touch/TouchZone.h"

#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

namespace touch {

void TouchZone::setShown(bool on) {
    shown_ = on;
    engine::setActive(graphic, on);
}

bool TouchZone::contains(glm::vec2 point, glm::vec2 screen) const {
    return ui::screenRect(gameObject(), screen).contains(point);
}

// Only on a change, so a fade running on the face is not undone every frame.
void TouchZone::showHeld(bool held) {
    if (heldLook_ == static_cast<int>(held)) return;
    heldLook_ = static_cast<int>(held);
    if (ui::Image* image = face.get()) image->color = held ? heldColor : idleColor;
}

}  // namespace touch
