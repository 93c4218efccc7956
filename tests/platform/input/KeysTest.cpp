#include <functional>
#include <vector>

#include "UiFixture.h"

namespace {

using inputtest::UiFixture;

// Reads a key the way game code does, once per frame.
class KeyProbe : public engine::Component {
    IR_COMPONENT(KeyProbe)
public:
    SDL_Keycode key = SDLK_ESCAPE;
    std::function<void(input::Input&)> beforeReading;  // runs in the frame, first
    std::string seen;  // per frame: P pressed, H held, R released, '.' none; '|' between frames
    void update() override {
        auto& in = engine().service<input::Input>();
        if (beforeReading) beforeReading(in);
        std::string frame;
        if (in.keyPressedThisFrame(key)) frame += 'P';
        if (in.keyHeld(key)) frame += 'H';
        if (in.keyReleasedThisFrame(key)) frame += 'R';
        seen += (frame.empty() ? "." : frame) + "|";
    }
};

class Keys : public UiFixture {
protected:
    KeyProbe& probe() { return engine.world().create("Probe").addComponent<KeyProbe>(); }
};

TEST_F(Keys, EdgesBelongToTheFrameAfterTheyArrive) {
    auto& p = probe();
    step();
    input.keyDown(SDLK_ESCAPE);
    step();
    step();
    input.keyUp(SDLK_ESCAPE);
    step();
    input.keyDown(SDLK_ESCAPE);  // a tap shorter than a frame still reads as pressed
    input.keyUp(SDLK_ESCAPE);
    step();
    step();
    EXPECT_EQ(p.seen, ".|PH|H|R|PR|.|");
}

TEST_F(Keys, KeysPressedDuringAFrameCountForTheNext) {
    auto& p = probe();
    int frame = 0;
    p.beforeReading = [&](input::Input& in) {
        if (++frame == 2) in.keyDown(SDLK_ESCAPE);
    };
    step();
    step();
    step();
    step();
    EXPECT_EQ(p.seen, ".|H|PH|H|");
}

TEST_F(Keys, ControllerButtonsPressTheKeysTheyStandFor) {
    auto& p = probe();
    input.gamepadButtonDown(SDL_CONTROLLER_BUTTON_B);  // back
    step();
    EXPECT_TRUE(input.gamepadButtonPressedThisFrame(SDL_CONTROLLER_BUTTON_B));
    EXPECT_EQ(p.seen, "PH|");

    // Return held on the keyboard and A on the pad: one lets go, the other still holds.
    input.keyDown(SDLK_RETURN);
    input.gamepadButtonDown(SDL_CONTROLLER_BUTTON_A);
    input.gamepadButtonUp(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(input.keyHeld(SDLK_RETURN));
    EXPECT_FALSE(input.gamepadButtonHeld(SDL_CONTROLLER_BUTTON_A));
    input.keyUp(SDLK_RETURN);
    EXPECT_FALSE(input.keyHeld(SDLK_RETURN));
}

TEST_F(Keys, LosingWindowFocusLetsGoOfEveryKey) {
    input.keyDown(SDLK_d);
    input.gamepadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_FLOAT_EQ(input.axis("Horizontal"), 1.0f);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handleEvent(e, kScreen);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_FALSE(input.gamepadButtonHeld(SDL_CONTROLLER_BUTTON_DPAD_UP));
}

TEST_F(Keys, AxesFromArrowsAndWasd) {
    struct Case {
        std::vector<SDL_Keycode> held;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{SDLK_RIGHT}, 1, 0},
        {{SDLK_a}, -1, 0},
        {{SDLK_LEFT, SDLK_d}, 0, 0},  // opposite keys cancel
        {{SDLK_w}, 0, 1},
        {{SDLK_UP, SDLK_w}, 0, 1},  // the same way twice is still full
        {{SDLK_s, SDLK_RIGHT}, 1, -1},
    };
    for (const Case& k : cases) {
        for (SDL_Keycode key : k.held) input.keyDown(key);
        EXPECT_FLOAT_EQ(input.axis("Horizontal"), k.horizontal) << k.held.size();
        EXPECT_FLOAT_EQ(input.axis("Vertical"), k.vertical) << k.held.size();
        for (SDL_Keycode key : k.held) input.keyUp(key);
    }
}

TEST_F(Keys, DriverAxesAddToTheDevicesAndClamp) {
    input.setAxis("Horizontal", -0.5f);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), -0.5f);
    input.keyDown(SDLK_RIGHT);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.5f);
    input.setAxis("Horizontal", 3.0f);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1.0f);
    input.setAxis("Horizontal", 0.0f);  // back to the keys alone
    input.keyUp(SDLK_RIGHT);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.0f);

    input.setAxis("Block", 1.0f);  // any name the driver likes
    EXPECT_FLOAT_EQ(input.axis("Block"), 1.0f);
    EXPECT_FLOAT_EQ(input.axis("Unknown"), 0.0f);
}

}  // namespace
