#pragma once
// The warm-up's face camera: while enabled it swings the main camera round in
// front of a target bone (a fighter's head top) and holds it there with damped
// height and yaw and a distance that opens up from the face.
#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace engine { class Inspector; }

class CutSceneCamera : public engine::Component {
    IR_COMPONENT(CutSceneCamera)
public:
    enum class GameCameraState {
        PLAYING = 0, OPPONENT_RECIEVING_UPPER_CUT_RIGHT = 1, OPPONENT_RECIEVING_UPPER_CUT_LEFT = 2, ENEMY_DEATH = 3,
        OWN_DEATH = 4, ENEMY_FOCUS = 5, OWN_FOCUS = 6, ROUND_BREAK = 7, FAR_FOCUS = 8, NEAR_FOCUS = 9,
    };
    // Shared by every instance; once OWN_FOCUS, it stays so for the process.
    static GameCameraState cameraState;

    engine::Ref<engine::GameObject> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    float timeSpan = 0.0f;  // the current distance, eased toward `distance`
    bool shouldTrack = false;
    engine::Ref<engine::GameObject> enemyPlayer, ownPlayer, centralPath;
    float countTimer = 100.0f;
    // Where on the picture the target is held: -1..1 across the width and the
    // height from the centre, (0, 0) in the middle. The camera slides sideways
    // and tilts to put it there, at any window shape, without changing the
    // follow itself; a new point is eased into at the yaw's rate.
    glm::vec2 screenPoint{0.0f};

    void lateUpdate() override;
    // The slide (along the camera's right) and the downward tilt that hold a
    // target at `depth` in front of the camera at `point` of a picture with
    // that vertical field of view and aspect.
    struct Framing {
        float slide = 0.0f;
        float tiltDegrees = 0.0f;
    };
    static Framing framingFor(glm::vec2 point, float depth, float fieldOfView, float aspect);

    // One frame of the follow, without the engine: where the camera goes and
    // the eased distance. The camera then looks at the target.
    struct Placement {
        glm::vec3 position{0.0f};
        float timeSpan = 0.0f;
    };
    struct Follow {
        glm::vec3 cameraPosition{0.0f};
        float cameraYaw = 0.0f;
        glm::vec3 targetPosition{0.0f};
        float targetYaw = 0.0f;
        float timeSpan = 0.0f;
    };
    Placement followStep(const Follow& now, float dt) const;

    // From `from` toward `to` by t (0..1), the short way round, in degrees.
    static float lerpAngle(float from, float to, float t);
    // Grows toward `distance` at 5 per second, shrinks at 2 per second when
    // more than half a unit too far, and snaps in between.
    static float easeDistance(float timeSpan, float distance, float dt);

    // The face camera on the object tagged "MainCamera", if there is one.
    static CutSceneCamera* onMainCamera();
    static void resetRunState() { cameraState = GameCameraState::PLAYING; }
    static void registerFields(engine::Inspector& inspector);

private:
    glm::vec2 framed_{0.0f};  // the point the picture holds the target at now
};

const char* cameraStateName(CutSceneCamera::GameCameraState s);
