#pragma once
// An on-screen joystick: a finger that lands in its rect drags the knob
// around the rect's centre. Each axis reads the finger's offset over the
// radius, clamped to [-1, 1] with a small dead zone at the centre, so a finger
// pushed past the rim reads exactly ±1 on the axis it pushes along (the
// training waits for a full push) and a finger part way reads less. The knob
// stays inside the ring. Input and graphic switch separately, as for zones.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ui { class RectTransform; }

namespace touch {

// The value of a finger `offset` canvas units from the centre.
glm::vec2 stickValue(glm::vec2 offset, float radius, float deadZone);

class TouchStick : public engine::Component {
    IR_COMPONENT(TouchStick)
public:
    float radius = 80.0f;    // canvas units from the centre to full deflection
    float deadZone = 0.12f;  // the part of the radius that reads 0
    engine::Ref<engine::GameObject> graphic;  // ring and knob: what hiding hides
    engine::Ref<ui::RectTransform> knob;      // follows the finger

    bool inputEnabled() const { return inputEnabled_; }
    void setInputEnabled(bool on);
    bool shown() const { return shown_; }
    void setShown(bool on);
    bool usable() const { return inputEnabled_ && isActiveAndEnabled(); }
    bool contains(glm::vec2 point, glm::vec2 screen) const;  // pixels, y up

    // A finger drags the stick from where it lands until it lifts.
    void grab(std::int64_t pointer, glm::vec2 point, glm::vec2 screen);
    void drag(glm::vec2 point, glm::vec2 screen);
    void letGo();
    bool grabbed() const { return grabbed_; }
    std::int64_t pointer() const { return pointer_; }

    // [-1, 1] per axis, right and up positive; 0 while it takes no input.
    glm::vec2 value() const { return usable() && grabbed_ ? value_ : glm::vec2(0.0f); }
    // Puts the knob where the finger is, or where `idle` (a value the keys or a
    // pad give) points when no finger drags it.
    void placeKnob(glm::vec2 idle);

private:
    bool inputEnabled_ = true;
    bool shown_ = true;
    bool grabbed_ = false;
    std::int64_t pointer_ = 0;
    glm::vec2 offset_{0.0f};  // canvas units from the centre
    glm::vec2 value_{0.0f};
};

}  // namespace touch
