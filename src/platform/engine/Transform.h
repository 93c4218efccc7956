#pragma once
// Position, rotation and scale of an object relative to its parent. Angles are
// in degrees; Euler angles apply z, then x, then y (roll, pitch, yaw), with +z
// forward and +y up. World values are derived from the parent chain.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    void setLocalEulerAngles(const glm::vec3& degrees) { localRotation = quatFromEuler(degrees); }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    // Turns the object so that its forward axis points at the target.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

private:
    GameObject& owner_;
};

}  // namespace engine
