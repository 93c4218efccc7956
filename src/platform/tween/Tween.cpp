#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"

namespace tween {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseInOutSine: return -(std::cos(3.14159265f * t) - 1.0f) / 2.0f;
        case Ease::EaseOutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::EaseOutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::EaseOutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1.0f;
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        }
    }
    return t;
}

void Tween::start() { apply(0.0f); }

void Tween::update() {
    if (done_) return;
    const auto& time = engine().time();
    float dt = unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    if (delay > 0.0f) {
        delay -= dt;
        if (delay > 0.0f) return;
        dt = -delay;
        delay = 0.0f;
    }
    elapsed_ = std::min(duration, elapsed_ + dt);
    apply(applyEase(ease, progress()));
    if (elapsed_ >= duration) {
        done_ = true;
        auto done = std::move(onComplete);
        world().destroy(this);
        if (done) done();
    }
}

void Tween::apply(float e) {
    const glm::vec3 v = from + (to - from) * e;
    auto& t = transform();
    switch (kind) {
        case Kind::MoveLocal: t.localPosition = v; break;
        case Kind::Scale: t.localScale = v; break;
        case Kind::Fade: {
            for (auto* i : gameObject().getComponentsInChildren<ui::Image>(true)) i->color.a = v.x;
            for (auto* i : gameObject().getComponentsInChildren<ui::RawImage>(true)) i->color.a = v.x;
            for (auto* i : gameObject().getComponentsInChildren<ui::Text>(true)) i->color.a = v.x;
            break;
        }
    }
}

static Tween& begin(engine::GameObject& o, Tween::Kind kind, glm::vec3 from, glm::vec3 to, float duration) {
    // A new tween of the same kind replaces a running one.
    for (const auto& c : o.components())
        if (auto* old = dynamic_cast<Tween*>(c.get()); old && old->kind == kind) o.world().destroy(old);
    auto& t = o.addComponent<Tween>();
    t.kind = kind;
    t.from = from;
    t.to = to;
    t.duration = duration;
    return t;
}

Tween& moveLocal(engine::GameObject& o, glm::vec3 to, float duration) {
    return begin(o, Tween::Kind::MoveLocal, o.transform().localPosition, to, duration);
}

Tween& moveLocalX(engine::GameObject& o, float x, float duration) {
    glm::vec3 to = o.transform().localPosition;
    to.x = x;
    return moveLocal(o, to, duration);
}

Tween& scaleTo(engine::GameObject& o, glm::vec3 to, float duration) {
    return begin(o, Tween::Kind::Scale, o.transform().localScale, to, duration);
}

Tween& fadeTo(engine::GameObject& o, float alpha, float duration) {
    float current = 1.0f;
    if (auto* i = o.getComponentInChildren<ui::Image>(true)) current = i->color.a;
    return begin(o, Tween::Kind::Fade, glm::vec3(current), glm::vec3(alpha), duration);
}

}  // namespace tween
