#pragma once
// Tweens: move, scale or fade an object over a duration with an ease, on
// scaled or unscaled time, with a completion call. A tween is a component on
// the object it animates, so it ends with that object.
#include <functional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace engine { class GameObject; }

namespace tween {

enum class Ease { Linear, EaseInOutSine, EaseOutQuad, EaseOutBack, EaseOutCubic };

float applyEase(Ease ease, float t);

class Tween : public engine::Component {
    IR_COMPONENT(Tween)
public:
    enum class Kind { MoveLocal, Scale, Fade };
    Kind kind = Kind::MoveLocal;
    glm::vec3 from{0.0f}, to{0.0f};
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::EaseOutQuad;  // the default ease
    bool unscaledTime = false;
    std::function<void()> onComplete;

    void start() override;
    void update() override;
    float progress() const { return duration > 0 ? elapsed_ / duration : 1.0f; }

private:
    void apply(float eased);
    float elapsed_ = 0.0f;
    bool done_ = false;
};

// Helpers that start a tween on an object and return it for further settings.
Tween& moveLocal(engine::GameObject& object, glm::vec3 to, float duration);
Tween& moveLocalX(engine::GameObject& object, float x, float duration);
Tween& scaleTo(engine::GameObject& object, glm::vec3 to, float duration);
// Fades every Image, RawImage and Text below the object to the given alpha.
Tween& fadeTo(engine::GameObject& object, float alpha, float duration);

}  // namespace tween
