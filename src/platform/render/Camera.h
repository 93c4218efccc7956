#pragma once
// A camera: the view from its object's transform (looking along +z).
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace render {

class Camera : public engine::Component {
    IR_COMPONENT(Camera)
public:
    using TrackedAs = Camera;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 clearColor{0.10f, 0.11f, 0.14f, 1.0f};
    int depth = 0;  // cameras draw in depth order
    bool isMain = false;  // the "MainCamera"
    bool targetOnly = false;  // draws only into render targets (fighter portraits), never to the screen
};

}  // namespace render
