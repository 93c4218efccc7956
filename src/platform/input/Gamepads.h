#pragma once
// Connected game controllers: opened when SDL reports one added, closed when
// it goes, and their left sticks (dead zone applied, y up). Menus read the
// D-pad and face buttons as the keys they stand for.
#include <unordered_map>

#include <SDL.h>
#include <glm/glm.hpp>

namespace engine { class Log; }

namespace input {

class Gamepads {
public:
    static constexpr float kDeadZone = 0.2f;

    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    void open(int deviceIndex, engine::Log& log);
    void close(SDL_JoystickID id);
    void setAxis(SDL_JoystickID id, SDL_GameControllerAxis axis, Sint16 value);
    // The strongest left stick across the pads, each axis in [-1, 1].
    glm::vec2 leftStick() const;
    std::size_t count() const { return pads_.size(); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        glm::vec2 stick{0.0f};
    };
    std::unordered_map<SDL_JoystickID, Pad> pads_;
};

// The key a controller button stands for in menus and the fight (D-pad: arrows,
// A: Return, B and Back: Escape, Start: Return), or SDLK_UNKNOWN.
SDL_Keycode keyForButton(SDL_GameControllerButton button);

}  // namespace input
