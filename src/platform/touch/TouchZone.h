#pragma once
// One on-screen control a finger holds: its rect is where it takes presses.
// Taking input and being drawn are separate switches: a hidden zone still
// works (the training blinks a control by hiding and showing its graphic), a
// disabled one reads as not pressed even while shown. A zone whose object is
// inactive neither works nor draws.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ui { class Image; }

namespace touch {

class TouchZone : public engine::Component {
    IR_COMPONENT(TouchZone)
public:
    // A hint over a stick (its "MOVE" label, its arrows): the stick's finger
    // holds it too, and it never takes a finger away from the stick.
    bool overStick = false;
    engine::Ref<engine::GameObject> graphic;  // what hiding the zone hides
    engine::Ref<ui::Image> face;              // lit while the zone is held
    glm::vec4 idleColor{1.0f};
    glm::vec4 heldColor{1.0f};

    bool inputEnabled() const { return inputEnabled_; }
    void setInputEnabled(bool on) { inputEnabled_ = on; }
    bool shown() const { return shown_; }
    void setShown(bool on);
    // Takes presses: enabled for input and its object active.
    bool usable() const { return inputEnabled_ && isActiveAndEnabled(); }
    // `point` in pixels, y up, as ui::screenRect gives rects.
    bool contains(glm::vec2 point, glm::vec2 screen) const;
    void showHeld(bool held);

private:
    bool inputEnabled_ = true;
    bool shown_ = true;
    int heldLook_ = -1;  // the look last applied: -1 none yet, 0 idle, 1 held
};

}  // namespace touch
