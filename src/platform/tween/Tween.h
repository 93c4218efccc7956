#pragma once
// Tweens: move, scale, fade or drive a value over a duration with an ease, on
// scaled or unscaled time, with a completion call. A tween is a component on
// the object it animates, so it ends with that object (silently: an object
// destroyed mid-tween calls no completion).
//
// A new move, scale or fade replaces one of the same kind already running on
// the object (value tweens run side by side); cancel() stops them all without their completions, complete() jumps
// them to the end and calls them. A completion may destroy the object or start
// new tweens on it.
#include <functional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace engine { class GameObject; }

namespace tween {

enum class Ease {
    Linear,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseOutBack,  // overshoots the end a little, then settles
    EaseOutBounce,  // lands and bounces, smaller each time
};

// The eased share of the way at `t` in [0, 1] (clamped): 0 at 0 and 1 at 1 for every ease.
float applyEase(Ease ease, float t);

class Tween : public engine::Component {
    IR_COMPONENT(Tween)
public:
    enum class Kind { MoveLocal, MoveWorld, MoveAnchored, Scale, Fade, Value };
    Kind kind = Kind::MoveLocal;
    glm::vec3 from{0.0f}, to{0.0f};
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::EaseOutQuad;  // the default ease
    bool unscaledTime = false;      // runs on while the game is paused
    std::function<void()> onComplete;
    std::function<void(float)> onValue;  // Kind::Value: gets from.x..to.x

    Tween& setEase(Ease e) { ease = e; return *this; }
    Tween& setDelay(float seconds) { delay = seconds; return *this; }
    Tween& setUnscaledTime(bool on = true) { unscaledTime = on; return *this; }
    Tween& then(std::function<void()> call) { onComplete = std::move(call); return *this; }

    void start() override;
    void update() override;
    float progress() const { return duration > 0 ? elapsed_ / duration : 1.0f; }
    bool finished() const { return done_; }
    // Stops where it is: no completion, no further change.
    void cancel();
    // Jumps to the end and calls the completion, once.
    void complete();

private:
    void apply(float eased);
    void finish();
    float elapsed_ = 0.0f;
    bool done_ = false;
};

// Helpers that start a tween on an object and return it for further settings.
Tween& moveLocal(engine::GameObject& object, glm::vec3 to, float duration);
Tween& moveLocalX(engine::GameObject& object, float x, float duration);
Tween& moveWorld(engine::GameObject& object, glm::vec3 to, float duration);
// A UI object's place: its RectTransform's anchored position, in canvas units.
Tween& moveAnchored(engine::GameObject& object, glm::vec2 to, float duration);
Tween& scaleTo(engine::GameObject& object, glm::vec3 to, float duration);
// An object with a CanvasGroup fades the group, which keeps each widget's own
// alpha; otherwise every Image, RawImage and Text below it goes to the alpha.
Tween& fadeTo(engine::GameObject& object, float alpha, float duration);
// Calls `onValue` with the eased value from `from` to `to` every frame.
Tween& value(engine::GameObject& object, float from, float to, float duration, std::function<void(float)> onValue);

// Every running tween on the object (not its children), stopped or finished;
// each returns how many it touched.
int cancel(engine::GameObject& object);
int complete(engine::GameObject& object);
bool isTweening(const engine::GameObject& object);

}  // namespace tween
