#include "fight/CutSceneCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/render/Camera.h"

CutSceneCamera::GameCameraState CutSceneCamera::cameraState = CutSceneCamera::GameCameraState::PLAYING;

float CutSceneCamera::lerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

float CutSceneCamera::easeDistance(float span, float wanted, float dt) {
    if (wanted > span) return span + 5.0f * dt;
    if (span > wanted + 0.5f) return span - 2.0f * dt;
    return wanted;
}

CutSceneCamera::Placement CutSceneCamera::followStep(const Follow& now, float dt) const {
    // The camera faces the target's front: its yaw turned half round.
    const float wantedYaw = now.targetYaw + 180.0f;
    const float wantedHeight = now.targetPosition.y + height;
    const float yaw = lerpAngle(now.cameraYaw, wantedYaw, dt * rotationDamping);
    const float y = now.cameraPosition.y + (wantedHeight - now.cameraPosition.y) * std::clamp(dt * heightDamping, 0.0f, 1.0f);
    Placement p;
    p.timeSpan = easeDistance(now.timeSpan, distance, dt);
    const glm::vec3 back = engine::quatFromEuler({0.0f, yaw, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
    p.position = now.targetPosition - back * p.timeSpan;
    p.position.y = y;
    return p;
}

void CutSceneCamera::lateUpdate() {
    if (cameraState == GameCameraState::PLAYING) {
        // The follow starts on the next frame.
        cameraState = GameCameraState::OWN_FOCUS;
        return;
    }
    if (cameraState != GameCameraState::OWN_FOCUS || !target) return;
    auto& t = transform();
    const glm::vec3 aim = target->transform().position();
    const Placement p = followStep({t.position(), t.eulerAngles().y, aim, target->transform().eulerAngles().y, timeSpan},
                                   engine().time().deltaTime());
    timeSpan = p.timeSpan;
    t.setPosition(p.position);
    t.lookAt(aim, {0.0f, 1.0f, 0.0f});

    // Hold the target off the centre when asked: slide along the camera's
    // right (the follow recomputes the position from the target each frame
    // and keeps the height, which a sideways slide leaves alone) and tilt
    // (the follow reads only the yaw back).
    const float dt = engine().time().deltaTime();
    framed_ += (screenPoint - framed_) * std::clamp(dt * rotationDamping, 0.0f, 1.0f);
    if (framed_ == glm::vec2(0.0f)) return;
    const auto* cam = getComponent<render::Camera>();
    const auto& device = engine().device();
    if (!cam || device.screenWidth() <= 0 || device.screenHeight() <= 0) return;
    const float aspect = static_cast<float>(device.screenWidth()) / static_cast<float>(device.screenHeight());
    const Framing f = framingFor(framed_, glm::length(aim - p.position), cam->fieldOfView, aspect);
    t.setPosition(p.position - t.right() * f.slide);
    glm::vec3 e = t.eulerAngles();
    e.x += f.tiltDegrees;
    t.setEulerAngles(e);
}

CutSceneCamera::Framing CutSceneCamera::framingFor(glm::vec2 point, float depth, float fieldOfView, float aspect) {
    const float halfHeight = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float halfWidth = halfHeight * (aspect > 0.0f ? aspect : 1.0f);
    Framing f;
    // Tilting down by a puts the target a above the view's axis: at
    // tan(a) / halfHeight of the picture's half height.
    const float tilt = std::atan(std::clamp(point.y, -0.95f, 0.95f) * halfHeight);
    f.tiltDegrees = glm::degrees(tilt);
    // Sliding left by s puts it s / (depth along the axis × halfWidth) right.
    f.slide = std::clamp(point.x, -0.95f, 0.95f) * depth * std::cos(tilt) * halfWidth;
    return f;
}

CutSceneCamera* CutSceneCamera::onMainCamera() {
    auto* camera = engine::Engine::current().world().findWithTag("MainCamera");
    return camera ? camera->getComponent<CutSceneCamera>() : nullptr;
}

const char* cameraStateName(CutSceneCamera::GameCameraState s) {
    static const char* names[] = {"PLAYING", "OPPONENT_RECIEVING_UPPER_CUT_RIGHT", "OPPONENT_RECIEVING_UPPER_CUT_LEFT",
                                  "ENEMY_DEATH", "OWN_DEATH", "ENEMY_FOCUS", "OWN_FOCUS", "ROUND_BREAK", "FAR_FOCUS",
                                  "NEAR_FOCUS"};
    const int i = static_cast<int>(s);
    return i >= 0 && i <= 9 ? names[i] : "?";
}

void CutSceneCamera::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    in.add("CutSceneCamera.cameraState",
           [] { return Inspector::enumValue(cameraStateName(cameraState), static_cast<int>(cameraState)); });
    // The main camera's face camera: "none" when the scene has none.
    // Also as "CutSceneCamera.Share.…", the name scripts use for a class's live instance.
    auto field = [&in](const std::string& name, std::function<engine::InspectedValue(CutSceneCamera&)> get) {
        for (const char* prefix : {"CutSceneCamera.main.", "CutSceneCamera.Share."})
            in.add(prefix + name, [get] {
                auto* c = onMainCamera();
                return c ? get(*c) : Inspector::of("none");
            });
    };
    field("enabled", [](CutSceneCamera& c) { return Inspector::of(c.enabled()); });
    field("timeSpan", [](CutSceneCamera& c) { return Inspector::of(c.timeSpan); });
    field("distance", [](CutSceneCamera& c) { return Inspector::of(c.distance); });
    // Whose bone it faces: the tag of the fighter model the target belongs to.
    field("target", [](CutSceneCamera& c) {
        return Inspector::of(c.target ? c.target->root()->tag() : std::string("none"));
    });
}
