// The warm-up's face camera: the follow step's rules, and the state switch
// that delays the first move by a frame.
#include "fight/CutSceneCamera.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"

namespace {

using CameraState = CutSceneCamera::GameCameraState;

TEST(CutSceneCameraFollow, YawTurnsTheShortWayRound) {
    struct Case { float from, to, t, expected; };
    for (const Case c : {Case{350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 90, 0.5f, 45}, {0, 90, 3.0f, 90},
                         {-170, 170, 0.5f, -180}, {0, 540, 0.25f, 45}}) {
        EXPECT_NEAR(CutSceneCamera::lerpAngle(c.from, c.to, c.t), c.expected, 1e-3f) << c.from << " to " << c.to;
    }
}

TEST(CutSceneCameraFollow, DistanceOpensFastClosesSlowlyAndSnapsNearby) {
    struct Case { float span, wanted, expected; };
    const float dt = 0.1f;
    for (const Case c : {Case{0, 10, 0.5f}, {9.9f, 10, 10.4f}, {10.4f, 10, 10}, {10.5f, 10, 10}, {10.6f, 10, 10.4f},
                         {12, 10, 11.8f}, {10, 10, 10}}) {
        EXPECT_NEAR(CutSceneCamera::easeDistance(c.span, c.wanted, dt), c.expected, 1e-4f) << c.span;
    }
}

TEST(CutSceneCameraFollow, StandsInFrontOfTheTargetAtTheBlendedHeight) {
    engine::Engine e(engine::EngineOptions::inMemory(1));
    auto& cam = e.world().create("Camera").addComponent<CutSceneCamera>();
    // Already facing the target's front: the camera lands `timeSpan` ahead of
    // it along the target's forward (+z at yaw 0), its height a damped step up.
    CutSceneCamera::Placement p = cam.followStep({{0, 0, 10}, 180, {0, 5, 0}, 0, 10}, 0.1f);
    EXPECT_NEAR(p.timeSpan, 10, 1e-4f);
    EXPECT_NEAR(p.position.x, 0, 1e-4f);
    EXPECT_NEAR(p.position.z, 10, 1e-4f);
    EXPECT_NEAR(p.position.y, 0 + (5 + 5 - 0) * 0.2f, 1e-4f);  // heightDamping 2 × dt
    // A target turned to face +x: the camera swings only dt × rotationDamping
    // of the way round, and the distance it had is kept.
    p = cam.followStep({{0, 10, 10}, 180, {0, 5, 0}, 90, 10}, 0.1f);
    EXPECT_NEAR(p.timeSpan, 10, 1e-4f);
    const float yaw = 180 + 90 * 0.3f;
    EXPECT_NEAR(p.position.x, -10 * std::sin(glm::radians(yaw)), 1e-3f);
    EXPECT_NEAR(p.position.z, -10 * std::cos(glm::radians(yaw)), 1e-3f);
    EXPECT_NEAR(p.position.y, 10, 1e-4f);
}

class FaceCamera : public ::testing::Test {
protected:
    FaceCamera() {
        CutSceneCamera::resetRunState();
        auto& head = e.world().create("mixamorig:HeadTop_End");
        head.transform().localPosition = {0, 5, 0};
        auto& o = e.world().create("Camera");
        o.transform().localPosition = {3, 2, -4};
        cam = &o.addComponent<CutSceneCamera>();
        cam->target = head.ref();
        e.start();
    }
    ~FaceCamera() override { CutSceneCamera::resetRunState(); }
    glm::vec3 where() const { return cam->transform().position(); }
    engine::Engine e{engine::EngineOptions::inMemory(1)};
    CutSceneCamera* cam = nullptr;
};

TEST_F(FaceCamera, TheFirstFrameOnlySwitchesToOwnFocusWhichThenStays) {
    const glm::vec3 start = where();
    e.step(1.0f / 60);
    EXPECT_EQ(CutSceneCamera::cameraState, CameraState::OWN_FOCUS);
    EXPECT_EQ(where(), start);
    EXPECT_EQ(cam->timeSpan, 0.0f);
    for (int i = 0; i < 120; ++i) e.step(1.0f / 60);
    EXPECT_EQ(CutSceneCamera::cameraState, CameraState::OWN_FOCUS);
    EXPECT_NE(where(), start);
    EXPECT_NEAR(cam->timeSpan, 10.0f, 0.1f);  // opened at 5 per second, then snapped
    // It looks at the head.
    const glm::vec3 toHead = glm::normalize(glm::vec3(0, 5, 0) - where());
    EXPECT_NEAR(glm::dot(cam->transform().forward(), toHead), 1.0f, 1e-3f);
}

TEST_F(FaceCamera, OtherStatesAndADisabledCameraStayPut) {
    CutSceneCamera::cameraState = CameraState::ENEMY_FOCUS;
    const glm::vec3 start = where();
    for (int i = 0; i < 10; ++i) e.step(1.0f / 60);
    EXPECT_EQ(where(), start);
    CutSceneCamera::cameraState = CameraState::OWN_FOCUS;
    cam->setEnabled(false);
    for (int i = 0; i < 10; ++i) e.step(1.0f / 60);
    EXPECT_EQ(where(), start);
    cam->setEnabled(true);
    e.step(1.0f / 60);  // already in OWN_FOCUS: it follows from its first frame
    EXPECT_NE(where(), start);
}

// Held off the centre, the head lands where it was asked at every window
// shape, and the follow under it (distance, yaw, height) is the one without.
TEST_F(FaceCamera, HoldsTheTargetAtItsScreenPointWithoutBendingTheFollow) {
    struct Case { int w, h; glm::vec2 point; };
    for (const Case c : {Case{1024, 768, {0.32f, 0.36f}}, Case{1280, 720, {-0.32f, 0.36f}},
                         Case{1680, 720, {0.5f, -0.2f}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        e.device().setScreenSize(c.w, c.h);
        auto& lens = cam->gameObject().getComponent<render::Camera>()
                         ? *cam->gameObject().getComponent<render::Camera>()
                         : cam->gameObject().addComponent<render::Camera>();
        lens.fieldOfView = 45.0f;
        // The same follow on a second camera with no framing.
        auto& twinObject = e.world().create("Twin");
        twinObject.transform().localPosition = cam->transform().position();
        twinObject.transform().setEulerAngles(cam->transform().eulerAngles());
        auto& twin = twinObject.addComponent<CutSceneCamera>();
        twin.target = cam->target;
        twin.timeSpan = cam->timeSpan;
        cam->screenPoint = c.point;
        for (int i = 0; i < 240; ++i) e.step(1.0f / 60);

        const float aspect = static_cast<float>(c.w) / static_cast<float>(c.h);
        const glm::vec4 clip = render::projectionMatrix(lens, aspect) * render::viewMatrix(cam->transform()) *
                               glm::vec4(0, 5, 0, 1);
        EXPECT_NEAR(clip.x / clip.w, c.point.x, 0.01f);
        EXPECT_NEAR(clip.y / clip.w, c.point.y, 0.01f);
        EXPECT_NEAR(cam->timeSpan, twin.timeSpan, 1e-4f);
        EXPECT_NEAR(cam->transform().position().y, twin.transform().position().y, 1e-3f);
        EXPECT_NEAR(std::fmod(cam->transform().eulerAngles().y - twin.transform().eulerAngles().y + 540.0f, 360.0f),
                    180.0f, 0.05f);
        e.world().destroy(&twinObject);
    }
    // Back to the middle: the camera looks straight at the head again.
    cam->screenPoint = glm::vec2(0.0f);
    for (int i = 0; i < 240; ++i) e.step(1.0f / 60);
    const glm::vec3 toHead = glm::normalize(glm::vec3(0, 5, 0) - where());
    EXPECT_NEAR(glm::dot(cam->transform().forward(), toHead), 1.0f, 1e-3f);
}

}  // namespace
