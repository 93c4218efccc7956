/*
 * Builds a camera's view and projection matrices, clamping values that would break the projection,
 * and picks the camera that draws to the screen.
 */
#include "platform/render/CameraView.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace render {

glm::mat4 viewMatrix(const engine::Transform& t) {
    const glm::vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 projectionMatrix(const Camera& camera, float aspect) {
    const float fov = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f));
    const float nearClip = std::max(camera.nearClip, 1e-4f);
    // The far plane stays at least 0.1% beyond the near one, because equal planes would make the
    // depth mapping divide by zero.
    const float farClip = std::max(camera.farClip, nearClip * 1.001f);
    return glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, nearClip, farClip);
}

Camera* screenCamera(const engine::World& world) {
    Camera* any = nullptr;
    Camera* main = nullptr;
    world.forEachTracked<Camera>([&](Camera& c) {
        // The first main camera visited wins.
        if (c.targetOnly || main) return;
        if (c.isMain) main = &c;
        else if (!any) any = &c;
    });
    return main ? main : any;
}

}  // namespace render
