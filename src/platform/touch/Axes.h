#pragma once
// The movement axes a bout reads, right and up positive, each in [-1, 1]:
// the touch controller's first stick, the keyboard's arrows and WASD, a pad's
// left stick and D-pad (as the input service's plain "Horizontal" and
// "Vertical" read them), and whatever the automation driver sets for the name
// with Input::setAxis. Everything adds up and is clamped, so full deflection
// on any one of them reads exactly ±1.
#include <string>

namespace engine { class Engine; }
namespace input { class Input; }

namespace touch {

inline constexpr const char* kHorizontalAxis = "P1KeyboardHorizontal";
inline constexpr const char* kVerticalAxis = "P1KeyboardVertical";

// Through the live controller when there is one (see TouchController::axis).
// Any other name reads only what the driver set for it.
float axis(engine::Engine& engine, const std::string& name);
// Everything but the on-screen stick.
float deviceAxis(const input::Input& input, const std::string& name);

}  // namespace touch
