// Player 1's controls from the devices: the touch controller's zones and
// stick when the battle has one, and always the keyboard and the pad.
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/input/Input.h"

namespace fighting {

namespace {

std::int8_t direction(float axis) { return axis > 0.5f ? 1 : (axis < -0.5f ? -1 : 0); }

}  // namespace

FighterInput BattleController::humanInput(engine::Engine& engine) {
    FighterInput in;
    auto* input = engine.findService<input::Input>();
    if (!input) return in;
    in.horizontal = direction(input->axis("Horizontal"));
    in.vertical = direction(input->axis("Vertical"));
    auto key = [&](SDL_Keycode k, FighterInput::Button b) {
        if (input->keyHeld(k)) in.buttons |= b;
    };
    key(SDLK_j, FighterInput::Punch1);
    key(SDLK_k, FighterInput::Kick1);
    key(SDLK_u, FighterInput::Punch2);
    key(SDLK_i, FighterInput::Kick2);
    key(SDLK_l, FighterInput::Fire);
    key(SDLK_LSHIFT, FighterInput::Block);
    return in;
}

}  // namespace fighting
