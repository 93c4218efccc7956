/*
 * Keeps the open controllers by SDL instance id and merges their left sticks into one. Axis
 * changes are filtered as they arrive and stored per pad, so leftStick only compares ready values.
 * Buttons are translated to keyboard keys and need no state here.
 */
#include "platform/input/Gamepads.h"

#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace input {

namespace {

float stickValue(Sint16 raw) {
    // The raw range is -32768 to 32767, so each side has its own divisor and both ends reach
    // exactly 1 in size.
    const float v = raw < 0 ? raw / 32768.0f : raw / 32767.0f;
    // With a dead zone of 0.2, a push of 0.1 reads as 0 and one of 0.6 becomes 0.4 / 0.8 = 0.5.
    if (std::fabs(v) < Gamepads::kDeadZone) return 0.0f;
    // Rescale past the dead zone so a gentle push starts from zero, not from 0.2.
    return std::copysign((std::fabs(v) - Gamepads::kDeadZone) / (1.0f - Gamepads::kDeadZone), v);
}

}  // namespace

Gamepads::~Gamepads() {
    // After SDL_Quit the handles are already gone.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

void Gamepads::open(int deviceIndex, engine::Log& log) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log.warning(std::string("Could not open a game controller: ") + SDL_GetError());
        return;
    }
    // A device index shifts as pads come and go, while the instance id stays with the pad until it
    // is unplugged, so the map is keyed by the id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(id)) {  // SDL may announce a pad twice at start-up
        // SDL counts each open of the same pad, so this gives back only the extra one and the
        // stored handle stays valid.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    log.info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void Gamepads::close(SDL_JoystickID id) {
    auto it = pads_.find(id);
    // An unknown id, such as a pad that failed to open, is ignored.
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

void Gamepads::setAxis(SDL_JoystickID id, SDL_GameControllerAxis axis, Sint16 value) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.stick.x = stickValue(value);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.stick.y = -stickValue(value);  // SDL's y points down
}

glm::vec2 Gamepads::leftStick() const {
    glm::vec2 best{0.0f};
    for (const auto& [id, pad] : pads_) {
        // Each axis takes the strongest push on its own: sticks at (0.3, -0.8) and (-0.6, 0.1)
        // give (-0.6, -0.8). An idle pad therefore does not weaken the one in use.
        if (std::fabs(pad.stick.x) > std::fabs(best.x)) best.x = pad.stick.x;
        if (std::fabs(pad.stick.y) > std::fabs(best.y)) best.y = pad.stick.y;
    }
    return best;
}

// Lets a pad act through the keys the keyboard uses. Two buttons can share a key, as A and Start
// do with Return.
SDL_Keycode keyForButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return SDLK_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SDLK_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SDLK_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SDLK_RIGHT;
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START: return SDLK_RETURN;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: return SDLK_ESCAPE;
        // Buttons without a key of their own, such as X or the shoulders, end here.
        default: return SDLK_UNKNOWN;
    }
}

}  // namespace input
