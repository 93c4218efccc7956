#pragma once
// Named axes the fight reads: "Horizontal" (right +) and "Vertical" (up +)
// from the arrows, WASD and the left stick, plus values the automation driver
// sets by name. Everything adds up and is clamped to [-1, 1].
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/input/ButtonStates.h"

namespace input {

class Axes {
public:
    float value(const std::string& name, const ButtonStates& keys, glm::vec2 leftStick) const;
    // Holds until set again; 0 hands the axis back to the devices.
    void setDriven(const std::string& name, float value);

private:
    std::unordered_map<std::string, float> driven_;
};

}  // namespace input
