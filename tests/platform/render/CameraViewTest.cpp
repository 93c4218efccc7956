#include "platform/render/CameraView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "support/QuietEngine.h"

namespace render {
namespace {

using testsupport::quiet;

glm::vec3 toNdc(const glm::mat4& viewProjection, glm::vec3 p) {
    const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
    return glm::vec3(clip) / clip.w;
}

// The bridge camera: behind the ring, raised, pitched 7 degrees down.
TEST(CameraView, LooksAlongForwardWithYUpAndXRight) {
    engine::Engine e(quiet());
    auto& o = e.world().create("Main Camera");
    o.transform().localPosition = {0.0f, 8.0f, -32.0f};
    o.transform().setLocalEulerAngles({7.0f, 0.0f, 0.0f});
    auto& cam = o.addComponent<Camera>();
    const glm::mat4 vp = projectionMatrix(cam, 16.0f / 9.0f) * viewMatrix(o.transform());
    const engine::Transform& t = o.transform();

    EXPECT_LT(t.forward().y, 0.0f);  // tilted down
    const glm::vec3 ahead = toNdc(vp, t.position() + t.forward() * 10.0f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(toNdc(vp, t.position() + t.forward() * 10.0f + t.right()).x, 0.05f);
    EXPECT_GT(toNdc(vp, t.position() + t.forward() * 10.0f + t.up()).y, 0.05f);
    // The ring's centre is 14.04 degrees below the eye line, 7.04 below the view's centre.
    const float expected = -std::tan(glm::radians(glm::degrees(std::atan(8.0f / 32.0f)) - 7.0f)) / std::tan(glm::radians(30.0f));
    const glm::vec3 origin = toNdc(vp, {0, 0, 0});
    EXPECT_NEAR(origin.x, 0.0f, 1e-5f);
    EXPECT_NEAR(origin.y, expected, 1e-4f);
    // Further away is deeper; behind the camera is not in front of it.
    EXPECT_LT(toNdc(vp, t.position() + t.forward() * 5.0f).z, toNdc(vp, t.position() + t.forward() * 50.0f).z);
    EXPECT_LT((vp * glm::vec4(t.position() - t.forward(), 1.0f)).w, 0.0f);
}

TEST(CameraView, ScreenCameraPrefersTheActiveMainOne) {
    engine::Engine e(quiet());
    auto& w = e.world();
    EXPECT_EQ(screenCamera(w), nullptr);
    auto& other = w.create("Other").addComponent<Camera>();
    EXPECT_EQ(screenCamera(w), &other);
    auto& main = w.create("Main").addComponent<Camera>();
    main.isMain = true;
    EXPECT_EQ(screenCamera(w), &main);
    main.gameObject().setActive(false);
    EXPECT_EQ(screenCamera(w), &other);
    other.targetOnly = true;  // a portrait camera never takes the screen
    EXPECT_EQ(screenCamera(w), nullptr);
}

}  // namespace
}  // namespace render
