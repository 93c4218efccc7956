#pragma once
// The battle's camera: rides on the main camera while a battle is live,
// keeps both fighters in view from the side, and fades the picture out at
// the end of a game. It puts the camera back as it found it when it goes.
#include <algorithm>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace fighting {

class FightCamera : public engine::Component {
    IR_COMPONENT(FightCamera)
public:
    static FightCamera* instance();

    float fieldOfView = 34.0f;
    float followSharpness = 5.0f;  // higher catches up faster

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

    // Darkens the picture to black over `seconds` of real time.
    void fadeOut(float seconds);
    // A short jolt, in world units, that dies away in a fraction of a second.
    void shake(float amount) { shake_ = std::max(shake_, amount); }
    // Holds the camera where it is.
    void stopMovement() { following_ = false; }
    bool following() const { return following_; }
    // Jumps to the framing at once (a new round, the first frame).
    void snap();
    // Lifts the fade at once: a screen that draws its own dim over the arena.
    void clearFade();
    // Follows again from a fresh framing (a new battle), with no fade.
    void refollow();

private:
    bool target(glm::vec3& position, glm::vec3& lookAt) const;

    glm::vec3 savedPosition_{0.0f};
    glm::vec3 savedEuler_{0.0f};
    float savedFieldOfView_ = 60.0f;
    bool following_ = true;
    bool snapped_ = false;
    float shake_ = 0.0f;
    float shakeClock_ = 0.0f;
    glm::vec3 shakeOffset_{0.0f};
    engine::Ref<engine::GameObject> fade_;
};

}  // namespace fighting
