#pragma once
// The battle interface: life bars, gauge meters, round timer, names and won
// rounds, the round and KO alerts, and the tutorial message line with its
// points and stamina arrows. The template lays the widgets out and fills the
// references; this component keeps them in step with the live battle.
//
// The life bars and gauge meters carry animators whose booleans ("PointsAnim"
// on the life bars, "ColorChangeGauge" on the gauge meters) make them pulse,
// so a lesson can point at them.
#include <array>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/ui/Widgets.h"

namespace fighting {

struct HitReport;

class BattleGUI : public engine::Component {
    IR_COMPONENT(BattleGUI)
public:
    static BattleGUI* instance();

    std::array<engine::Ref<ui::Image>, 2> lifeBars;     // fill = life left
    std::array<engine::Ref<ui::Image>, 2> lifeLag;      // the red trail behind a bar
    std::array<engine::Ref<animation::Animator>, 2> lifeBarAnimators;
    std::array<engine::Ref<ui::Image>, 2> gaugeMeters;  // fill = gauge
    std::array<engine::Ref<animation::Animator>, 2> gaugeAnimators;
    std::array<engine::Ref<ui::Text>, 2> names;
    std::array<engine::Ref<ui::Text>, 2> wonRounds;     // one mark per round won
    engine::Ref<ui::Text> timer;
    engine::Ref<ui::Text> alert;                        // "ROUND 1", "FIGHT!", "K.O." …
    engine::Ref<ui::Text> tutorialMessage;              // the tutorial message line
    engine::Ref<engine::GameObject> pointsArrow;
    engine::Ref<engine::GameObject> staminaArrow;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void showRound(int round);
    void showAlert(const std::string& text, float seconds);
    void clearAlert();
    const std::string& alertText() const;
    void setTutorialMessage(const std::string& text);
    void onHit(const HitReport& hit);

private:
    void refresh(float dt);

    float alertLeft_ = 0.0f;
    std::array<float, 2> flash_{0.0f, 0.0f};
    float pulse_ = 0.0f;
};

}  // namespace fighting
