// Player 1's controls from the devices. With the bout's touch controller on
// screen, everything goes through it: its zones carry the mouse, fingers,
// keys and pad buttons bound to them, and its axes the stick, arrows and pad.
// Without one (a bare test scene) the keyboard is read directly.
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/TouchLayout.h"
#include "platform/input/Input.h"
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

FighterInput fromKeyboard(input::Input& input) {
    FighterInput in;
    in.horizontal = direction(input.axis("Horizontal"));
    in.vertical = direction(input.axis("Vertical"));
    const std::pair<SDL_Keycode, FighterInput::Button> keys[] = {
        {SDLK_j, FighterInput::Punch1}, {SDLK_k, FighterInput::Kick1}, {SDLK_u, FighterInput::Punch2},
        {SDLK_i, FighterInput::Kick2},  {SDLK_l, FighterInput::Fire},  {SDLK_LSHIFT, FighterInput::Block},
    };
    for (const auto& [key, button] : keys)
        if (input.keyHeld(key)) in.buttons |= button;
    return in;
}

}  // namespace

FighterInput BattleController::humanInput() {
    if (!touch_)
        if (auto* found = touch::TouchController::find(engine())) touch_ = found->ref<touch::TouchController>();
    if (auto* controls = touch_.get(); controls && controls->isActiveAndEnabled()) return fromTouch(*controls);
    if (auto* input = engine().findService<input::Input>()) return fromKeyboard(*input);
    return {};
}

}  // namespace fighting
