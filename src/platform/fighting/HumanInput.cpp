// Player 1's controls from the devices, all through the bout's touch
// controller: its zones carry the mouse, fingers, keys and pad buttons bound
// to them, and its axes the stick, arrows and pad. While the controls are off
// screen (a dialog over the bout) player 1 stands still.
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/TouchLayout.h"
#include "platform/touch/Axes.h"
#include "platform/touch/TouchController.h"

namespace fighting {

namespace {

std::int8_t direction(float axis) { return axis > 0.5f ? 1 : (axis < -0.5f ? -1 : 0); }

struct Binding {
    int zone;
    FighterInput::Button button;
};

constexpr Binding kZoneButtons[] = {
    {touchzone::kPunch1, FighterInput::Punch1}, {touchzone::kKick1, FighterInput::Kick1},
    {touchzone::kPunch2, FighterInput::Punch2}, {touchzone::kKick2, FighterInput::Kick2},
    {touchzone::kFire, FighterInput::Fire},     {touchzone::kBlock, FighterInput::Block},
};

FighterInput fromTouch(touch::TouchController& controls) {
    FighterInput in;
    in.horizontal = direction(controls.axis(touch::kHorizontalAxis));
    in.vertical = direction(controls.axis(touch::kVerticalAxis));
    for (const Binding& b : kZoneButtons)
        if (controls.held(b.zone)) in.buttons |= b.button;
    for (int k = 0; k < touchzone::kComboCount; ++k)
        if (controls.held(touchzone::comboZone(k))) in.special = static_cast<std::int8_t>(k);
    return in;
}

}  // namespace

FighterInput BattleController::humanInput() {
    if (!touch_)
        if (auto* found = touch::TouchController::find(engine())) touch_ = found->ref<touch::TouchController>();
    // Keys and pad buttons are bound to the zones, so the controller is the one source.
    auto* controls = touch_.get();
    return controls && controls->isActiveAndEnabled() ? fromTouch(*controls) : FighterInput{};
}

}  // namespace fighting
