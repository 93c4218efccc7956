/*
 * Frames the two fighters from the side for as long as a battle is registered with the Framework.
 * On waking it records the camera's placement and field of view, and puts them back on
 * destruction. Late in the frame it jumps to the framing once, then eases towards it with the
 * shake added on top; the fade is a separate full-screen black image that it creates on demand and
 * owns.
 */
#include "platform/fighting/FightCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/Framework.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace fighting {

namespace {
engine::Ref<FightCamera> currentCamera;
constexpr int kFadeSortingOrder = 80;  // above the battle interface, below the after-battle screen
}  // namespace

FightCamera* FightCamera::instance() { return currentCamera.get(); }

void FightCamera::awake() {
    currentCamera = ref<FightCamera>();
    savedPosition_ = transform().position();
    savedEuler_ = transform().eulerAngles();
    if (auto* cam = getComponent<render::Camera>()) {
        savedFieldOfView_ = cam->fieldOfView;
        cam->fieldOfView = fieldOfView;
    }
}

void FightCamera::onDestroy() {
    transform().setPosition(savedPosition_);
    transform().setEulerAngles(savedEuler_);
    if (auto* cam = getComponent<render::Camera>()) cam->fieldOfView = savedFieldOfView_;
    if (fade_) world().destroy(fade_.get());
    // A camera that woke later may have taken the slot, so this one gives it up only while still
    // holding it.
    if (currentCamera.get() == this) currentCamera.reset();
}

bool FightCamera::target(glm::vec3& position, glm::vec3& lookAt) const {
    auto* battle = engine().service<Framework>().battle();
    if (!battle) return false;
    const Fighter& a = battle->bout().fighter(0);
    const Fighter& b = battle->bout().fighter(1);
    const float mid = (a.x + b.x) * 0.5f;
    const float gap = std::abs(b.x - a.x);
    const float height = std::max(a.y, b.y);
    const float floor = BattleController::kFloorY;
    // Far enough back that the gap and a jump fit the picture.
    const float distance = 5.6f + gap * 0.85f + height * 0.8f;
    // Fighters standing at x = -2 and 2 give a gap of 4 and a distance of 5.6 + 3.4 = 9, so the
    // camera sits at z = -9.
    position = {mid, floor + 1.75f + height * 0.3f, -distance};
    lookAt = {mid, floor + 1.0f + height * 0.35f, 0.0f};
    return true;
}

void FightCamera::snap() {
    glm::vec3 position, lookAt;
    // Without a battle snapped_ stays false, so lateUpdate tries the jump again next frame.
    if (!target(position, lookAt)) return;
    transform().setPosition(position);
    transform().lookAt(lookAt);
    snapped_ = true;
}

void FightCamera::clearFade() {
    if (fade_) world().destroy(fade_.get());
    fade_.reset();
}

void FightCamera::refollow() {
    following_ = true;
    snapped_ = false;
    clearFade();
}

void FightCamera::lateUpdate() {
    if (!following_) return;
    if (!snapped_) return snap();
    glm::vec3 position, lookAt;
    if (!target(position, lookAt)) return;
    // Framerate-independent easing towards the framing.
    const float dt = engine().time().deltaTime();
    // With sharpness 5 and a 1/60 s frame k is about 0.08; two half-length frames cover the same
    // share as one full frame.
    const float k = 1.0f - std::exp(-followSharpness * dt);
    const glm::vec3 eased = glm::mix(transform().position() - shakeOffset_, position, k);
    // The shake rides on top of the eased framing and never feeds back into it.
    shakeClock_ += dt;
    shake_ = std::max(0.0f, shake_ - dt * 0.8f);
    shakeOffset_ = shake_ * glm::vec3(std::sin(shakeClock_ * 61.0f), std::sin(shakeClock_ * 47.0f + 1.3f), 0.0f);
    transform().setPosition(eased + shakeOffset_);
    // lookAt overwrites the rotation at once, so the old one is kept first as the start of the
    // slerp.
    const glm::quat from = transform().rotation();
    transform().lookAt(lookAt);
    transform().setRotation(glm::slerp(from, transform().rotation(), k));
}

void FightCamera::fadeOut(float seconds) {
    if (!fade_) {
        auto& o = world().create("FightFade");
        o.addComponent<ui::Canvas>().sortingOrder = kFadeSortingOrder;
        o.addComponent<ui::RectTransform>().stretch();
        o.addComponent<ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
        fade_ = o.ref();
    }
    auto& t = tween::fadeTo(*fade_, 1.0f, seconds);
    t.unscaledTime = true;
    t.ease = tween::Ease::Linear;
}

}  // namespace fighting
