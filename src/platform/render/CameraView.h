#pragma once
// The matrices of a camera's view. The world is left-handed: a camera looks
// along its object's +z with +y up and +x to the right of the picture.
#include <glm/glm.hpp>

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace render {

class Camera;

glm::mat4 viewMatrix(const engine::Transform& cameraTransform);
// Depth maps to [-1, 1] as in OpenGL; a zero or negative aspect reads as 1.
glm::mat4 projectionMatrix(const Camera& camera, float aspect);
// The camera that draws to the screen: the active main camera first, else
// any active one; none when the scene has no camera.
Camera* screenCamera(const engine::World& world);

}  // namespace render
