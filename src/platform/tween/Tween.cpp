/*
 * Animates one property of an object per component: each update turns elapsed time into an eased
 * share and writes the value that far between from and to. The free helpers read the present value
 * as the start, cancel a running tween of the same kind, then add and fill a new component. A
 * tween ends by running out of time, by cancel() or by complete(). Each way sets done_ before
 * asking the world to destroy the component, and update(), cancel() and complete() return at once
 * when it is set.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace tween {

namespace {

constexpr float kPi = 3.14159265f;

float bounceOut(float t) {
    // Four parabolas: the fall, then bounces of a quarter, a sixteenth and a
    // sixty-fourth of the height.
    constexpr float n = 7.5625f, d = 2.75f;
    // n equals d * d, so the fall reaches exactly 1 at t = 1/d. Each later piece moves t to the
    // middle of its bounce and adds the lowest value there: at t = 1.5/d the result is 0.75, and
    // at 2/d it is 0.25 + 0.75 = 1 again.
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float applyEase(Ease ease, float t) {
    // Exact ends, whatever rounding the curves do in between.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseInSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::EaseOutSine: return std::sin(t * kPi / 2.0f);
        case Ease::EaseInOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::EaseInQuad: return t * t;
        case Ease::EaseOutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::EaseInOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::EaseInCubic: return t * t * t;
        case Ease::EaseOutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::EaseInOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        // Passes 1 on the way: t = 0.5 gives 1 - 0.338 + 0.425, about 1.088.
        case Ease::EaseOutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1.0f;
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        }
        case Ease::EaseOutBounce: return bounceOut(t);
    }
    return t;
}

// Writes the start value at once, so a delayed tween shows it while it waits. A tween already
// cancelled or completed writes nothing.
void Tween::start() {
    if (!done_) apply(0.0f);
}

void Tween::update() {
    if (done_) return;
    const auto& time = engine().time();
    float dt = unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    // Time left over from the delay counts towards the tween: a delay of 0.1 and a step of 0.25
    // leave -0.15, so 0.15 goes into elapsed_.
    if (delay > 0.0f) {
        delay -= dt;
        if (delay > 0.0f) return;
        dt = -delay;
        delay = 0.0f;
    }
    // Clamped so the last step lands on the end exactly. With a duration of zero or less
    // progress() is 1, and the tween finishes on this first step.
    elapsed_ = std::min(duration, elapsed_ + dt);
    apply(applyEase(ease, progress()));
    // The end value is written before the completion runs.
    if (elapsed_ >= duration) finish();
}

void Tween::cancel() {
    if (done_) return;
    done_ = true;
    // Drops the completion uncalled, and with it whatever it captured.
    onComplete = nullptr;
    world().destroy(this);
}

void Tween::complete() {
    if (done_) return;
    // A delay still waiting is skipped too.
    elapsed_ = std::max(0.0f, duration);
    apply(1.0f);
    finish();
}

// Marked done before the call, so a completion that cancels, completes or
// replaces tweens on this object never reaches this one again.
void Tween::finish() {
    done_ = true;
    // The completion runs from a local and as the last statement, so no member is touched after
    // it, even if it destroys this object.
    auto done = std::move(onComplete);
    onComplete = nullptr;
    world().destroy(this);
    if (done) done();
}

void Tween::apply(float e) {
    // An ease above 1 goes past the target: from 0 to 10 at 1.088 gives 10.88.
    const glm::vec3 v = from + (to - from) * e;
    auto& t = transform();
    switch (kind) {
        case Kind::MoveLocal: t.localPosition = v; break;
        case Kind::MoveWorld: t.setPosition(v); break;
        case Kind::MoveAnchored:
            // Without a RectTransform nothing moves, but time still runs and the completion is
            // still called.
            if (auto* rt = getComponent<ui::RectTransform>()) rt->anchoredPosition = glm::vec2(v);
            break;
        case Kind::Scale: t.localScale = v; break;
        case Kind::Fade: {
            if (auto* group = getComponent<ui::CanvasGroup>()) {
                group->alpha = v.x;
                break;
            }
            for (auto* i : gameObject().getComponentsInChildren<ui::Image>(true)) i->color.a = v.x;
            for (auto* i : gameObject().getComponentsInChildren<ui::RawImage>(true)) i->color.a = v.x;
            for (auto* i : gameObject().getComponentsInChildren<ui::Text>(true)) i->color.a = v.x;
            break;
        }
        case Kind::Value:
            if (onValue) onValue(v.x);
            break;
    }
}

namespace {

// Returns a separate list, so callers can cancel or complete tweens while the object's components
// change. Finished tweens that are still attached are left out.
std::vector<Tween*> running(const engine::GameObject& o) {
    std::vector<Tween*> out;
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<Tween*>(c.get()); t && !t->finished()) out.push_back(t);
    return out;
}

Tween& begin(engine::GameObject& o, Tween::Kind kind, glm::vec3 from, glm::vec3 to, float duration) {
    // The caller has already read the start value, and cancel() leaves the property where it is,
    // so the new tween carries on from there. MoveLocal and MoveWorld are different kinds and do
    // not replace each other.
    if (kind != Tween::Kind::Value)
        for (Tween* old : running(o))
            if (old->kind == kind) old->cancel();
    auto& t = o.addComponent<Tween>();
    t.kind = kind;
    t.from = from;
    t.to = to;
    t.duration = duration;
    return t;
}

}  // namespace

Tween& moveLocal(engine::GameObject& o, glm::vec3 to, float duration) {
    return begin(o, Tween::Kind::MoveLocal, o.transform().localPosition, to, duration);
}

Tween& moveLocalX(engine::GameObject& o, float x, float duration) {
    // This is a full MoveLocal tween with y and z held at their present values, so it also stops
    // any y or z movement of the one it replaces.
    glm::vec3 to = o.transform().localPosition;
    to.x = x;
    return moveLocal(o, to, duration);
}

Tween& moveWorld(engine::GameObject& o, glm::vec3 to, float duration) {
    return begin(o, Tween::Kind::MoveWorld, o.transform().position(), to, duration);
}

Tween& moveAnchored(engine::GameObject& o, glm::vec2 to, float duration) {
    const auto* rt = o.getComponent<ui::RectTransform>();
    const glm::vec2 from = rt ? rt->anchoredPosition : to;
    return begin(o, Tween::Kind::MoveAnchored, glm::vec3(from, 0.0f), glm::vec3(to, 0.0f), duration);
}

Tween& scaleTo(engine::GameObject& o, glm::vec3 to, float duration) {
    return begin(o, Tween::Kind::Scale, o.transform().localScale, to, duration);
}

Tween& fadeTo(engine::GameObject& o, float alpha, float duration) {
    // One start alpha serves the whole branch. Without a group, an Image at 0.5 beside a Text at 1
    // makes the text drop to 0.5 when the tween starts.
    float current = 1.0f;
    if (auto* group = o.getComponent<ui::CanvasGroup>()) current = group->alpha;
    else if (auto* i = o.getComponentInChildren<ui::Image>(true)) current = i->color.a;
    else if (auto* text = o.getComponentInChildren<ui::Text>(true)) current = text->color.a;
    return begin(o, Tween::Kind::Fade, glm::vec3(current), glm::vec3(alpha), duration);
}

Tween& value(engine::GameObject& o, float from, float to, float duration, std::function<void(float)> onValue) {
    auto& t = begin(o, Tween::Kind::Value, glm::vec3(from), glm::vec3(to), duration);
    t.onValue = std::move(onValue);
    return t;
}

int cancel(engine::GameObject& o) {
    const auto tweens = running(o);
    for (Tween* t : tweens) t->cancel();
    return static_cast<int>(tweens.size());
}

int complete(engine::GameObject& o) {
    // Tweens that a completion starts are not in this list, so they run on and are not counted.
    const auto tweens = running(o);
    for (Tween* t : tweens) t->complete();
    return static_cast<int>(tweens.size());
}

bool isTweening(const engine::GameObject& o) { return !running(o).empty(); }

}  // namespace tween
