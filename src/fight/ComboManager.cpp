/*
 * Shows one randomly drawn combo button while player 1's gauge is full and takes it away once the
 * gauge drops. INIT collects the buttons, arms the gauge and then hides them. From then on update
 * compares the gauge with full each frame and hands over to Combo to show a button or to
 * DisableCombo to hide it. SliderCheck and ButtonCheck carry the state between these steps, and
 * randomenumber remembers which button has to be hidden again.
 */
#include "fight/ComboManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "state/GameConstants.h"

engine::Ref<ComboManager> ComboManager::Share;

void ComboManager::awake() {
    randomenumber = 5;
    randomenumber2 = 5;
    Share = ref<ComboManager>();
}

// Share is cleared only while it still points here, so a newer instance that has taken it over in
// awake keeps it.
void ComboManager::onDestroy() {
    if (Share.get() == this) Share.reset();
}

void ComboManager::start() { startRoutine(INIT()); }

engine::Routine ComboManager::INIT() {
    // The touch controls come up with the interface; give them a frame.
    co_await engine::nextFrame();
    auto* holder = world().findWithTag(kHolderTag);
    CFButtons = holder ? holder->ref() : nullptr;
    if (!holder) engine().log().warning("Combo gauge: no object tagged \"ComboButton\"; no combo buttons this bout");
    for (const auto& child : holder ? holder->children() : std::vector<std::shared_ptr<engine::GameObject>>{}) {
        if (child->name() != kButtonName) continue;
        // Slots that already exist are overwritten in place and further buttons are appended. With
        // 3 slots and 4 matching children, the first three fill 0 to 2 and the fourth is pushed as
        // 3.
        const auto at = static_cast<std::size_t>(comboindex);
        if (at < ComboButtons.size()) ComboButtons[at] = child->ref();
        else ComboButtons.push_back(child->ref());
        ++comboindex;
    }
    if (auto* slider = ComboSlider.get()) slider->setValue(0.0f);
    SliderCheck = true;
    ButtonCheck = false;
    co_await engine::seconds(0.2f);
    for (auto& button : ComboButtons) engine::setActive(button, false);
}

float ComboManager::playerOneGauge() const {
    auto* me = engine().service<fighting::Framework>().controls(1);
    // A missing fighter or a maximum of zero reads as an empty gauge, which also avoids dividing
    // by zero.
    if (!me || me->maxGaugePoints() <= 0.0f) return 0.0f;
    return me->currentGaugePoints() / me->maxGaugePoints();
}

void ComboManager::update() {
    CurrentGauge = playerOneGauge();
    // Equal current and maximum points divide to exactly 1, so the plain comparison holds; 99 of
    // 100 does not count.
    if (CurrentGauge == 1.0f) {
        if (SliderCheck) {
            Combo();
            SliderCheck = false;
            ButtonCheck = true;
        }
    } else if (ButtonCheck) {
        startRoutine(DisableCombo());
        // Cleared at once so that the next frame does not start a second DisableCombo.
        ButtonCheck = false;
    }
}

void ComboManager::Combo() {
    const int unlocked = GameConstants::unlockCombo;
    // With 4 unlocked the draw is 0 to 3; with 1 or fewer it is button 0 without a draw.
    randomenumber = unlocked > 1 ? engine().random().rangeInclusive(0, unlocked - 1) : 0;
    setButtonActive(randomenumber, true);
}

engine::Routine ComboManager::DisableCombo() {
    co_await engine::nextFrame();
    if (auto* slider = ComboSlider.get()) slider->setValue(0.0f);
    setButtonActive(randomenumber, false);
    // Arming comes last: until then update cannot draw a new randomenumber, so the index hidden
    // above is the one that was shown.
    SliderCheck = true;
}

void ComboManager::setButtonActive(int index, bool on) {
    const bool known = index >= 0 && index < static_cast<int>(ComboButtons.size()) &&
                       ComboButtons[static_cast<std::size_t>(index)];
    if (!known) {
        // Only a failed show is reported; hiding a button that does not exist passes silently.
        if (on)
            engine().log().warning("Combo gauge: no combo button " + std::to_string(index) + " (" +
                                   std::to_string(comboindex) + " found)");
        return;
    }
    ComboButtons[static_cast<std::size_t>(index)]->setActive(on);
}

void ComboManager::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    const std::string p = "ComboManager.Share.";
    auto field = [&](const std::string& name, std::function<engine::InspectedValue(ComboManager&)> get) {
        in.add(p + name, [get] {
            // Share is looked up at each read, so the fields follow whichever instance is current.
            auto* c = Share.get();
            return c ? get(*c) : Inspector::of("none");
        });
    };
    field("SliderCheck", [](auto& c) { return Inspector::of(c.SliderCheck); });
    field("ButtonCheck", [](auto& c) { return Inspector::of(c.ButtonCheck); });
    field("randomenumber", [](auto& c) { return Inspector::of(c.randomenumber); });
    field("randomenumber2", [](auto& c) { return Inspector::of(c.randomenumber2); });
    field("CurrentGauge", [](auto& c) { return Inspector::of(c.CurrentGauge); });
    field("comboindex", [](auto& c) { return Inspector::of(c.comboindex); });
    field("ComboSlider", [](auto& c) { return c.ComboSlider ? Inspector::of(c.ComboSlider->value()) : Inspector::of("none"); });
    in.add("ComboManager.Share", [] { return Inspector::of(Share ? "ComboManager" : "none"); });
}
