/*
 * Converts between Euler angles and quaternions, and derives world values by climbing the parent
 * chain on each call, with nothing cached. The world setters go the other way: they undo the
 * parent's world value and store the rest as the local one.
 */
#include "platform/engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/GameObject.h"

namespace engine {

glm::quat quatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // Roll about z first, then pitch about x, then yaw about y.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
    // Inverse of quatFromEuler (y * x * z order), angles normalised to [0, 360).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // The sine of the pitch. Rounding can push it just past 1, where asin would give NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Close to straight up or down, yaw and roll turn about the same axis, so yaw takes the
        // whole turn: (90, 30, 10) comes back as about (90, 20, 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        // A tiny negative angle such as -0.0001 wraps to just under 360 and is returned as 0.
        return std::abs(w - 360.0f) < 1e-3f ? 0.0f : w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorld() const {
    const Transform* p = parent();
    return p ? p->localToWorld() * localMatrix() : localMatrix();
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

void Transform::setPosition(const glm::vec3& world) {
    const Transform* p = parent();
    // The parent's matrix must be invertible, so no ancestor may have a zero scale.
    localPosition = p ? glm::vec3(glm::inverse(p->localToWorld()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* p = parent();
    localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplied axis by axis without regard to rotation, so it is inexact under a rotated parent
    // with uneven scale.
    return p ? p->lossyScale() * localScale : localScale;
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction to normalize; the rotation stays as
    // it was.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}  // namespace engine
