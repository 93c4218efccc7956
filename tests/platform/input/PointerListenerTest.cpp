/*
 * Checks what a pointer listener hears from mouse and touch. Events enter either as hand-built SDL
 * events or through the service's direct pointer calls, and listen() turns each one heard into a
 * line of text in heard. The tests compare those lines in order, so a duplicate, a missing event
 * or a changed order shows up.
 */
#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

using inputtest::UiFixture;

class PointerListeners : public UiFixture {
protected:
    int listen() {
        return input.addPointerListener([this](const input::PointerEvent& e) {
            // A phase that is neither Down nor Move is written as "up".
            const char* phase = e.phase == input::PointerPhase::Down ? "down" : e.phase == input::PointerPhase::Move ? "move" : "up";
            const std::string who = e.id == input::Input::kMousePointer ? "mouse" : "finger" + std::to_string(e.id);
            heard.push_back(who + " " + phase + " " + std::to_string(int(e.px.x)) + "," + std::to_string(int(e.px.y)));
        });
    }
    // SDL gives finger positions as fractions of the window, so x 0.25 on the 1280 wide screen is
    // heard as 320. The default touch id just has to differ from SDL_MOUSE_TOUCHID, which marks
    // touches made from the mouse.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // SDL_Event is a union and only its button part is filled here, so this suits button down and
    // up but not motion events.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    std::vector<std::string> heard;
};

TEST_F(PointerListeners, HearTheMouseAndEveryFingerOnce) {
    listen();
    auto& c = canvas();
    button(c, "Play", {0, 0});  // the centre of the screen
    input.handleEvent(finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f), kScreen);
    input.handleEvent(finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), kScreen);
    // SDL's mouse copy of the first finger works the button but is not heard again.
    input.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID), kScreen);
    input.handleEvent(mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID), kScreen);
    input.handleEvent(finger(SDL_FINGERMOTION, 3, 0.3f, 0.5f), kScreen);
    input.handleEvent(finger(SDL_FINGERUP, 3, 0.3f, 0.5f), kScreen);
    // The touch copy SDL may make of the mouse is not heard either.
    input.handleEvent(finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID), kScreen);
    input.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 200), kScreen);
    input.handleEvent(mouse(SDL_MOUSEBUTTONUP, 100, 200), kScreen);
    const std::vector<std::string> want = {
        "finger3 down 320,360", "finger4 down 640,360", "finger3 move 384,360", "finger3 up 384,360",
        "mouse down 100,200", "mouse up 100,200",
    };
    // Two real fingers and one real mouse press give six lines; the three copied events add none.
    EXPECT_EQ(heard, want);
    EXPECT_EQ(clicks, "Play;");
}

TEST_F(PointerListeners, MayRemoveListenersWhileTheyRun) {
    int second = 0, secondCalls = 0;
    // Captured by reference because the id is known only once the later addPointerListener call
    // returns. This listener was added first and removes the second during the press, before that
    // one has had its turn, so its count stays 0.
    input.addPointerListener([&](const input::PointerEvent&) { input.removePointerListener(second); });
    second = input.addPointerListener([&](const input::PointerEvent&) { ++secondCalls; });
    int self = 0, selfCalls = 0;
    self = input.addPointerListener([&](const input::PointerEvent&) {
        ++selfCalls;
        input.removePointerListener(self);
    });
    // The press makes the third listener remove itself, so the release no longer reaches it and
    // its count stays at 1.
    input.pointerDown({10, 10});
    input.pointerUp({10, 10});
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(selfCalls, 1);
}

TEST_F(PointerListeners, LosingFocusLiftsEveryPointer) {
    listen();
    input.fingerDown(5, {10, 10});
    input.pointerDown({20, 20});
    // Forgets the two presses, leaving only what the loss of focus causes.
    heard.clear();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handleEvent(e, kScreen);
    // Stops the test here on a wrong count, since the lines below index into heard. They compare
    // just the pointer and phase, leaving the position open.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].substr(0, 10), "finger5 up");
    EXPECT_EQ(heard[1].substr(0, 8), "mouse up");
}

}  // namespace
