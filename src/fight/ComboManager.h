#pragma once
// The combo gauge: whenever player 1's gauge is exactly full, one combo button
// shows on the touch controls, drawn at random among the combos the player has
// unlocked with combo cards. Using it spends gauge, so the gauge is no longer
// full and the button goes again until the gauge fills once more.
//
//   starting  (until INIT arms)      SliderCheck false, ButtonCheck false
//   armed     (waiting for a full gauge)   true, false
//   showing   (a button is up)             false, true
//   hiding    (the button goes next frame) false, false  -> armed
//
// One lives on every bout's interface, so each bout starts its own.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Widgets.h"

namespace engine { class Inspector; }

class ComboManager : public engine::Component {
    IR_COMPONENT(ComboManager)
public:
    static engine::Ref<ComboManager> Share;

    engine::Ref<engine::GameObject> CFinputButtons;  // set with the interface; not used
    engine::Ref<ui::Slider> ComboSlider;              // the combo bar
    bool SliderCheck = false;                         // armed
    bool ButtonCheck = false;                         // a button is showing
    int randomenumber = 5;                            // the button shown last
    int randomenumber2 = 5;
    float CurrentGauge = 0.0f;                        // player 1's gauge ÷ its maximum
    // The combo buttons in combo order; sized with the interface, filled at start.
    std::vector<engine::Ref<engine::GameObject>> ComboButtons;
    engine::Ref<engine::GameObject> CFButtons;        // their holder, tagged "ComboButton"
    int comboindex = 0;                               // buttons collected

    static constexpr const char* kHolderTag = "ComboButton";
    static constexpr const char* kButtonName = "ComboButton";

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void Combo();

    static void registerFields(engine::Inspector& inspector);

private:
    engine::Routine INIT();
    engine::Routine DisableCombo();
    float playerOneGauge() const;
    void setButtonActive(int index, bool on);
};
