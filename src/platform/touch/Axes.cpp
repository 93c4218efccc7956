#include "platform/touch/Axes.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/touch/TouchController.h"

namespace touch {

float deviceAxis(const input::Input& in, const std::string& name) {
    float v = in.axis(name);  // the driven value alone: the service knows no devices by these names
    if (name == kHorizontalAxis) v += in.axis("Horizontal");
    else if (name == kVerticalAxis) v += in.axis("Vertical");
    return std::clamp(v, -1.0f, 1.0f);
}

float axis(engine::Engine& engine, const std::string& name) {
    if (const TouchController* controls = TouchController::find(engine)) return controls->axis(name);
    return deviceAxis(engine.service<input::Input>(), name);
}

}  // namespace touch
