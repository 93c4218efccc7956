/*
 * Computes an axis on demand by adding keys, stick and driven value, then clamping the sum.
 */
#include "platform/input/Axes.h"

#include <algorithm>
#include <initializer_list>

#include <SDL_keycode.h>

namespace input {

namespace {

// Opposite keys cancel to 0, and two keys for the same side count once.
float keyPair(const ButtonStates& keys, std::initializer_list<int> positive, std::initializer_list<int> negative) {
    float v = 0.0f;
    if (std::any_of(positive.begin(), positive.end(), [&](int k) { return keys.held(k); })) v += 1.0f;
    if (std::any_of(negative.begin(), negative.end(), [&](int k) { return keys.held(k); })) v -= 1.0f;
    return v;
}

}  // namespace

float Axes::value(const std::string& name, const ButtonStates& keys, glm::vec2 leftStick) const {
    float v = 0.0f;
    if (name == "Horizontal") v = keyPair(keys, {SDLK_RIGHT, SDLK_d}, {SDLK_LEFT, SDLK_a}) + leftStick.x;
    else if (name == "Vertical") v = keyPair(keys, {SDLK_UP, SDLK_w}, {SDLK_DOWN, SDLK_s}) + leftStick.y;
    // Added to the devices, not replacing them: right held with -1 driven gives 0. A name other
    // than the two above has only this value.
    if (auto it = driven_.find(name); it != driven_.end()) v += it->second;
    return std::clamp(v, -1.0f, 1.0f);
}

void Axes::setDriven(const std::string& name, float value) {
    if (value == 0.0f) driven_.erase(name);
    else driven_[name] = std::clamp(value, -1.0f, 1.0f);
}

}  // namespace input
