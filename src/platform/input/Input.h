#pragma once
// The input service: mouse/touch, keyboard, text and game controllers, turned
// into presses on the UI widgets and into keys and axes the game reads.
//
// Windowed runs feed it every SDL event; tests and the automation driver call
// the synthetic entry points, which take the same path. Pointer positions are
// pixels with y down, as SDL gives them. Widget presses happen as the events
// arrive (between frames), so a click's handlers run before the next frame.
//
// Pointer listeners (the on-screen controls) see every pointer on its own:
// the mouse and each finger, as it goes down, moves and lifts, wherever it
// lands. Fingers come from SDL's touch events; the mouse copy SDL makes of the
// first finger still presses UI widgets but is not reported twice.
//
// Frames: endFrame() is registered as an engine frame hook and so runs at the
// start of every frame. Keys pressed or released since the previous frame
// started are "this frame" for the frame that follows, and no longer after it.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/engine/Ref.h"
#include "platform/input/Axes.h"
#include "platform/input/ButtonStates.h"
#include "platform/input/FocusNavigation.h"
#include "platform/input/Gamepads.h"
#include "platform/input/HitTest.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace ui {
class Button;
class InputField;
class ScrollView;
class Slider;
}  // namespace ui

namespace input {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    std::int64_t id = 0;  // kMousePointer or an SDL finger id
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 px{0.0f};   // pixels, y down
};

using PointerListener = std::function<void(const PointerEvent&)>;

class Input {
public:
    static constexpr std::int64_t kMousePointer = std::numeric_limits<std::int64_t>::min();  // finger ids are never this
    static constexpr float kDragThreshold = 10.0f;  // pixels before a press inside a list scrolls it
    static constexpr float kWheelStep = 80.0f;      // canvas units per wheel notch

    explicit Input(engine::Engine& engine);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Windowed runs: every SDL event, with the drawable size in pixels.
    void handleEvent(const SDL_Event& event, glm::vec2 screenSize);
    // The size synthetic pointer positions refer to (1280×720 until told otherwise).
    void setScreenSize(glm::vec2 size);
    glm::vec2 screenSize() const { return screen_; }

    // Synthetic input for tests and the automation driver (pixels, y down).
    void pointerDown(glm::vec2 px);
    void pointerMove(glm::vec2 px);
    void pointerUp(glm::vec2 px);
    void wheel(float notches);  // positive scrolls up, away from the player
    void keyDown(SDL_Keycode key);
    void keyUp(SDL_Keycode key);
    void textInput(const std::string& utf8);
    void gamepadButtonDown(SDL_GameControllerButton button);
    void gamepadButtonUp(SDL_GameControllerButton button);
    // Fingers by id (pixels, y down); they reach pointer listeners only.
    void fingerDown(std::int64_t id, glm::vec2 px);
    void fingerMove(std::int64_t id, glm::vec2 px);
    void fingerUp(std::int64_t id, glm::vec2 px);

    // Returns a handle for removePointerListener. A listener may add or remove
    // listeners (itself included) while it runs; removed ones hear no more.
    int addPointerListener(PointerListener listener);
    void removePointerListener(int handle);

    // Keys as the game reads them. Controller buttons also press the key they
    // stand for (see keyForButton): B reads as Escape, the "back" key.
    bool keyHeld(SDL_Keycode key) const { return keys_.held(key); }
    bool keyPressedThisFrame(SDL_Keycode key) const { return keys_.pressedThisFrame(key); }
    bool keyReleasedThisFrame(SDL_Keycode key) const { return keys_.releasedThisFrame(key); }
    bool gamepadButtonHeld(SDL_GameControllerButton b) const { return pads_.held(b); }
    bool gamepadButtonPressedThisFrame(SDL_GameControllerButton b) const { return pads_.pressedThisFrame(b); }

    // "Horizontal" and "Vertical" from arrows, WASD and the left stick, plus
    // whatever setAxis holds for the name; clamped to [-1, 1].
    float axis(const std::string& name) const;
    void setAxis(const std::string& name, float value) { axes_.setDriven(name, value); }

    // Keyboard/gamepad focus: a Button or Toggle, moved with the arrows or the
    // D-pad, clicked with Return, Space or A. A focused button reads hovered.
    engine::GameObject* focused() const { return focus_.get(); }
    void setFocus(engine::GameObject* widget);
    // The field taking typed text, or none.
    ui::InputField* editingField() const { return editing_.get(); }
    glm::vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }
    std::size_t gamepadCount() const { return gamepads_.count(); }

    // Makes the edges gathered since the last call this frame's, and settles
    // focus and looks against a UI that may have changed. Runs as a frame hook.
    void endFrame();

private:
    struct Press {
        engine::Ref<engine::GameObject> widget;
        WidgetKind kind = WidgetKind::None;
        glm::vec2 start{0.0f};
        engine::Ref<ui::ScrollView> scroll;  // set once the press drags a list
    };

    // Keys and text.
    void onKey(SDL_Keycode key, bool down, bool repeat, Source source);
    void editKey(ui::InputField& field, SDL_Keycode key);
    void beginEdit(ui::InputField& field);
    void finishEdit();
    void settleEditing();
    void setTyping(bool on);

    // Pointer (InputPointer.cpp).
    void uiPointerDown(glm::vec2 px);
    void uiPointerMove(glm::vec2 px);
    void uiPointerUp(glm::vec2 px);
    void notifyPointer(std::int64_t id, PointerPhase phase, glm::vec2 px);
    void liftAllPointers();
    glm::vec2 toLayout(glm::vec2 px) const { return {px.x, screen_.y - px.y}; }
    Hit hitAt(glm::vec2 px) const;
    void activate(engine::GameObject& widget, WidgetKind kind);
    void dragSlider(ui::Slider& slider, glm::vec2 px);
    void scrollBy(ui::ScrollView& view, glm::vec2 deltaPx);
    void cancelPress();

    // Focus and looks (InputFocus.cpp).
    struct Navigable {
        engine::GameObject* object;
        glm::vec2 center;  // pixels, y up
    };
    std::vector<Navigable> navigables() const;
    bool isNavigable(engine::GameObject& object) const;
    void moveFocus(Direction direction);
    void confirmFocus();
    bool pressBackButton();
    void settleFocus();
    void refreshLooks();

    engine::Engine& engine_;
    glm::vec2 screen_{1280.0f, 720.0f};
    ButtonStates keys_;
    ButtonStates pads_;  // by SDL_GameControllerButton, all pads together
    Axes axes_;
    Gamepads gamepads_;

    glm::vec2 pointer_{0.0f};
    bool pointerPresent_ = false;  // a mouse is over the window (hover shows)
    bool pointerHeld_ = false;
    Press press_;
    std::vector<std::pair<int, PointerListener>> pointerListeners_;
    int nextListener_ = 1;
    std::vector<std::int64_t> fingersDown_;

    engine::Ref<engine::GameObject> focus_;
    engine::Ref<ui::InputField> editing_;
    bool typing_ = false;  // SDL text input is on
    std::vector<engine::Ref<ui::Button>> lit_;  // buttons this service set hovered
};

}  // namespace input
