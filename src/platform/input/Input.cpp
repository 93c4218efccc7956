#include "platform/input/Input.h"

#include "platform/engine/Engine.h"
#include "platform/input/Utf8.h"
#include "platform/ui/Widgets.h"

namespace input {

namespace {

// Mouse positions come in window points; layout works in drawable pixels,
// which differ on high-density screens.
glm::vec2 toPixels(Uint32 windowId, int x, int y, glm::vec2 screen) {
    glm::vec2 p(static_cast<float>(x), static_cast<float>(y));
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) p *= screen / glm::vec2(static_cast<float>(w), static_cast<float>(h));
    }
    return p;
}

}  // namespace

Input::Input(engine::Engine& engine) : engine_(engine) {
    engine_.addFrameHook([this] { endFrame(); });
}

void Input::setScreenSize(glm::vec2 size) {
    if (size.x > 0 && size.y > 0) screen_ = size;
}

void Input::handleEvent(const SDL_Event& e, glm::vec2 screenSize) {
    setScreenSize(screenSize);
    switch (e.type) {
        // The mouse SDL makes of the first finger works the widgets; listeners
        // hear that finger from its own touch events.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            if (e.button.which == SDL_TOUCH_MOUSEID) uiPointerDown(toPixels(e.button.windowID, e.button.x, e.button.y, screen_));
            else pointerDown(toPixels(e.button.windowID, e.button.x, e.button.y, screen_));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                uiPointerUp(toPixels(e.button.windowID, e.button.x, e.button.y, screen_));
                pointerPresent_ = false;  // a lifted finger hovers nothing
            } else {
                pointerUp(toPixels(e.button.windowID, e.button.x, e.button.y, screen_));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) uiPointerMove(toPixels(e.motion.windowID, e.motion.x, e.motion.y, screen_));
            else pointerMove(toPixels(e.motion.windowID, e.motion.x, e.motion.y, screen_));
            break;
        // Finger positions are fractions of the window; the mouse copy SDL
        // makes of touches (a touch id of its own) is already heard above.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const glm::vec2 px(e.tfinger.x * screen_.x, e.tfinger.y * screen_.y);
            if (e.type == SDL_FINGERDOWN) fingerDown(e.tfinger.fingerId, px);
            else if (e.type == SDL_FINGERMOTION) fingerMove(e.tfinger.fingerId, px);
            else fingerUp(e.tfinger.fingerId, px);
            break;
        }
        case SDL_MOUSEWHEEL: {
            const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            wheel(notches);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            onKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0, Source::Keyboard);
            break;
        case SDL_TEXTINPUT:
            textInput(e.text.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            gamepads_.open(e.cdevice.which, engine_.log());
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            gamepads_.close(e.cdevice.which);
            // The pads share one button table: let go of all rather than leave one stuck.
            pads_.releaseAll(Source::Gamepad);
            keys_.releaseAll(Source::Gamepad);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            gamepadButtonDown(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            break;
        case SDL_CONTROLLERBUTTONUP:
            gamepadButtonUp(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            break;
        case SDL_CONTROLLERAXISMOTION:
            gamepads_.setAxis(e.caxis.which, static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointerPresent_ = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Key-ups sent while another window has focus never reach us.
                keys_.releaseAll(Source::Keyboard);
                keys_.releaseAll(Source::Gamepad);
                pads_.releaseAll(Source::Gamepad);
                cancelPress();
                liftAllPointers();
            }
            break;
        default:
            break;
    }
}

// ---- keys and text ----------------------------------------------------------

void Input::keyDown(SDL_Keycode key) { onKey(key, true, false, Source::Keyboard); }
void Input::keyUp(SDL_Keycode key) { onKey(key, false, false, Source::Keyboard); }

void Input::gamepadButtonDown(SDL_GameControllerButton button) {
    if (!pads_.press(button, Source::Gamepad)) return;
    if (const SDL_Keycode key = keyForButton(button); key != SDLK_UNKNOWN) onKey(key, true, false, Source::Gamepad);
}

void Input::gamepadButtonUp(SDL_GameControllerButton button) {
    if (!pads_.release(button, Source::Gamepad)) return;
    if (const SDL_Keycode key = keyForButton(button); key != SDLK_UNKNOWN) onKey(key, false, false, Source::Gamepad);
}

void Input::onKey(SDL_Keycode key, bool down, bool repeat, Source source) {
    if (!down) {
        keys_.release(key, source);
        return;
    }
    if (!repeat) keys_.press(key, source);
    // While a field takes text, keys edit it: they neither move the menu focus
    // nor reach the game (an Escape or a P typed into a name must not quit or
    // pause). Escape ends the edit.
    settleEditing();
    if (ui::InputField* field = editing_.get()) {
        keys_.swallow(key);
        if (key == SDLK_ESCAPE) finishEdit();
        else editKey(*field, key);
        return;
    }
    switch (key) {
        case SDLK_LEFT: moveFocus(Direction::Left); break;
        case SDLK_RIGHT: moveFocus(Direction::Right); break;
        case SDLK_UP: moveFocus(Direction::Up); break;
        case SDLK_DOWN: moveFocus(Direction::Down); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            if (!repeat) confirmFocus();
            break;
        // The back key goes to the screen's back or the dialog's close first;
        // the game reads it only when no such button is up.
        case SDLK_ESCAPE:
            if (!repeat && pressBackButton()) keys_.swallow(key);
            break;
        default:
            break;
    }
}

void Input::editKey(ui::InputField& field, SDL_Keycode key) {
    if (key == SDLK_BACKSPACE && !field.text.empty()) {
        field.text = utf8DropLast(field.text);
        field.onValueChanged.fire(field.text);
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        finishEdit();
    }
}

void Input::textInput(const std::string& utf8) {
    settleEditing();
    ui::InputField* field = editing_.get();
    if (!field) return;
    // The limit counts characters, so a name in any script gets the same room.
    std::string next = utf8AppendLimited(field->text, utf8, field->characterLimit);
    if (next == field->text) return;
    field->text = std::move(next);
    field->onValueChanged.fire(field->text);
}

void Input::beginEdit(ui::InputField& field) {
    if (editing_.get() == &field) return;
    finishEdit();
    field.focus();
    if (!field.focused()) return;
    editing_ = field.ref<ui::InputField>();
    setTyping(true);
}

void Input::finishEdit() {
    ui::InputField* field = editing_.get();
    editing_.reset();
    setTyping(false);
    if (field && field->focused()) field->endEdit();
}

// The game may focus or end a field itself; follow it.
void Input::settleEditing() {
    if (ui::InputField* field = editing_.get()) {
        if (!field->focused()) {
            editing_.reset();
            setTyping(false);
        } else if (!field->isInteractable()) {
            finishEdit();  // its dialog closed mid-typing
        }
        return;
    }
    editing_.reset();  // destroyed while editing
    setTyping(false);
    engine_.world().forEachTracked<ui::InputField>([this](ui::InputField& field) {
        if (editing_ || !field.focused() || !field.isInteractable()) return;
        editing_ = field.ref<ui::InputField>();
        setTyping(true);
    });
}

// Text events and the phone keyboard are on only while a field edits.
// Headless runs never start SDL video, so there is nothing to switch.
void Input::setTyping(bool on) {
    if (on == typing_) return;
    typing_ = on;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

// ---- frames and axes --------------------------------------------------------

float Input::axis(const std::string& name) const { return axes_.value(name, keys_, gamepads_.leftStick()); }

void Input::endFrame() {
    keys_.endFrame();
    pads_.endFrame();
    settleEditing();
    settleFocus();
    refreshLooks();
}

}  // namespace input
