// The bout's on-screen controls as the game lays them out: the zones in the
// order the game addresses them, the combo buttons where the game looks for
// them, the starting switches, the keys and pad buttons, and a layout that
// leaves the HUD's top strip free and never stacks two controls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Menus.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/TouchLayout.h"
#include "platform/input/Input.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/touch/Axes.h"
#include "platform/touch/TouchController.h"
#include "platform/ui/Layout.h"

namespace {

namespace zone = fighting::touchzone;
constexpr glm::vec2 kScreen{1280, 720};

// Each test gets its own in-memory engine with the controls freshly instantiated, so keys held,
// zones disabled or buttons activated in one test do not reach the next.
class TouchControlsTemplate : public ::testing::Test {
protected:
    // The template has to be registered before it can be instantiated, and the controller is
    // looked up last because it comes with the instantiated objects. Both pointers are checked in
    // the first test.
    TouchControlsTemplate() : engine(engine::EngineOptions::inMemory(3)), input(engine.service<input::Input>()) {
        content::registerTouchControls(engine.resources());
        root = engine.world().instantiate("Framework/TouchControls");
        controls = touch::TouchController::find(engine);
    }
    // Measured in layout pixels for a 1280 by 720 screen, with y growing upwards.
    ui::Rect rectOf(int i) { return ui::screenRect(controls->zone(i)->gameObject(), kScreen); }
    void step() { engine.step(1.0f / 60.0f); }
    // Collects indices in ascending order, so an expected list must be sorted by zone index too.
    // Comparing the whole list also catches a zone that is held when it should not be.
    std::vector<int> heldZones() {
        std::vector<int> out;
        for (int i = 0; i < controls->zoneCount(); ++i)
            if (controls->held(i)) out.push_back(i);
        return out;
    }

    // Declared ahead of the input reference, because members are initialised in declaration order
    // and the constructor takes input from the engine's services.
    engine::Engine engine;
    input::Input& input;
    engine::GameObject* root = nullptr;
    touch::TouchController* controls = nullptr;
};

TEST_F(TouchControlsTemplate, ZonesComeInTheOrderTheGameAddressesThem) {
    ASSERT_NE(root, nullptr);
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(root->tag(), "GameController");
    EXPECT_EQ(root->getComponent<ui::Canvas>()->sortingOrder, 5);
    // Position in this array is the zone index. The combo buttons fill two separate runs, 5 to 10
    // and 17 to 20, with fire, the MOVE hint and the arrows between them, so combo k is reached
    // through comboZone(k) and not by adding k to the first index.
    const char* names[zone::kZoneCount] = {
        "P1Button3", "P1Button4", "P1Button1", "P1Button6", "Block", "ComboButton", "ComboButton",
        "ComboButton", "ComboButton", "ComboButton", "ComboButton", "Fire1", "MoveHint", "ArrowForward",
        "ArrowDown", "ArrowBackward", "ArrowUp", "ComboButton", "ComboButton", "ComboButton", "ComboButton",
    };
    // Stops the test on a wrong count, since the loop below asks the controller for every index up
    // to kZoneCount.
    ASSERT_EQ(controls->zoneCount(), zone::kZoneCount);
    for (int i = 0; i < zone::kZoneCount; ++i) EXPECT_EQ(controls->zone(i)->gameObject().name(), names[i]) << i;
    ASSERT_EQ(controls->stickCount(), 1);

    // One object tagged "ComboButton" whose children are the ten buttons, in combo order.
    const auto holders = engine.world().findAllWithTag("ComboButton");
    // The ten buttons share the holder's name but must not share its tag: a second tagged object
    // would make a lookup by tag ambiguous.
    ASSERT_EQ(holders.size(), 1u);
    const auto& buttons = holders[0]->children();
    ASSERT_EQ(buttons.size(), static_cast<std::size_t>(zone::kComboCount));
    for (int k = 0; k < zone::kComboCount; ++k) {
        EXPECT_EQ(buttons[k]->name(), "ComboButton");
        // Compares component addresses, so child k of the holder has to be the very zone that
        // comboZone(k) addresses, not merely one that looks the same.
        EXPECT_EQ(buttons[k]->getComponent<touch::TouchZone>(), controls->zone(zone::comboZone(k))) << "combo " << k + 1;
    }
}

// The combo buttons are on as zones but out of sight until the combo gauge
// shows one of them.
TEST_F(TouchControlsTemplate, StartsWithEverythingOnButTheArrowHints) {
    // Marks the combo zones by index, because their two runs cannot be tested with a single range.
    std::vector<bool> combo(zone::kZoneCount, false);
    for (int k = 0; k < zone::kComboCount; ++k) combo[static_cast<std::size_t>(zone::comboZone(k))] = true;
    for (int i = 0; i < zone::kZoneCount; ++i) {
        // Relies on the four arrow zones having consecutive indices from kArrowForward to
        // kArrowUp.
        const bool arrow = i >= zone::kArrowForward && i <= zone::kArrowUp;
        // Three separate states are checked. An arrow hint is disabled and not shown although its
        // object is active; a combo button is enabled and marked as shown although its object is
        // inactive. Code that reads just one of them would misjudge one of the two groups.
        EXPECT_EQ(controls->isZoneEnabled(i), !arrow) << i;
        EXPECT_EQ(controls->isZoneShown(i), !arrow) << i;
        EXPECT_EQ(controls->zone(i)->gameObject().activeInHierarchy(), !combo[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_TRUE(controls->isStickEnabled(zone::kMoveStick));
    EXPECT_TRUE(controls->isStickShown(zone::kMoveStick));
}

TEST_F(TouchControlsTemplate, KeysAndPadButtonsPressTheirZones) {
    struct Case {
        const char* name;
        SDL_Keycode key;
        SDL_GameControllerButton pad;
        int zone;
    };
    // Each case uses one device: pad rows have key 0 and key rows have this invalid button. The
    // loop picks the device by testing the key, so a row with both would send only the key.
    constexpr auto none = SDL_CONTROLLER_BUTTON_INVALID;
    const Case cases[] = {
        {"J", SDLK_j, none, zone::kPunch1},           {"K", SDLK_k, none, zone::kKick1},
        {"U", SDLK_u, none, zone::kPunch2},           {"I", SDLK_i, none, zone::kKick2},
        {"L", SDLK_l, none, zone::kFire},             {"Left Shift", SDLK_LSHIFT, none, zone::kBlock},
        {"1", SDLK_1, none, zone::comboZone(0)},      {"6", SDLK_6, none, zone::comboZone(5)},
        {"7", SDLK_7, none, zone::comboZone(6)},      {"0", SDLK_0, none, zone::comboZone(9)},
        {"O", SDLK_o, none, zone::comboZone(0)},      // every combo shows: the first
        {"X", 0, SDL_CONTROLLER_BUTTON_X, zone::kPunch1},
        {"A", 0, SDL_CONTROLLER_BUTTON_A, zone::kKick1},
        {"Y", 0, SDL_CONTROLLER_BUTTON_Y, zone::kPunch2},
        {"right shoulder", 0, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, zone::kKick2},
        {"left shoulder", 0, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, zone::kFire},
        {"right stick", 0, SDL_CONTROLLER_BUTTON_RIGHTSTICK, zone::comboZone(0)},
    };
    // Every combo button shown, as the gauge would show one.
    const auto& buttons = engine.world().findWithTag("ComboButton")->children();
    // The template starts with these objects inactive, so they are switched on before the number
    // keys, O and the right stick are tried.
    for (const auto& button : buttons) button->setActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.key) input.keyDown(c.key);
        else input.gamepadButtonDown(c.pad);
        // Input is sent first and then stepped, so the held zones are read after the engine has
        // had a frame to take the event in.
        step();
        EXPECT_EQ(heldZones(), std::vector<int>{c.zone});
        if (c.key) input.keyUp(c.key);
        else input.gamepadButtonUp(c.pad);
        // The release gets a frame of its own, so that the next case starts with nothing held and
        // its exact comparison is not spoiled by this one.
        step();
        EXPECT_TRUE(heldZones().empty());
    }
    // B is "back": it presses nothing.
    input.gamepadButtonDown(SDL_CONTROLLER_BUTTON_B);
    step();
    EXPECT_TRUE(heldZones().empty());
    input.gamepadButtonUp(SDL_CONTROLLER_BUTTON_B);

    // O and the right stick press the combo button that shows, skipping disabled ones.
    for (int k = 0; k < zone::kComboCount; ++k) buttons[k]->setActive(k == 3 || k == 7);
    // Combos 3 and 7 are the two active buttons. With the zone of 3 disabled, the first one that
    // can still be pressed is 7, which both O and the right stick must choose.
    controls->enableZone(zone::comboZone(3), false);
    input.keyDown(SDLK_o);
    step();
    EXPECT_EQ(heldZones(), std::vector<int>{zone::comboZone(7)});
    // O is let go before the pad button goes down; otherwise the key could keep zone 7 held and
    // the last check would say nothing about the right stick.
    input.keyUp(SDLK_o);
    input.gamepadButtonDown(SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    step();
    EXPECT_EQ(heldZones(), std::vector<int>{zone::comboZone(7)});
}

TEST_F(TouchControlsTemplate, EveryControlSitsOnScreenBelowTheLifeBars) {
    // In layout pixels. On the 720 pixel high screen the top edge of a control may reach y = 600
    // at most.
    constexpr float kHudStrip = 120.0f;
    std::vector<ui::Rect> taken;
    auto check = [&](const ui::Rect& r, const std::string& what) {
        EXPECT_GE(r.x, 0.0f) << what;
        EXPECT_GE(r.y, 0.0f) << what;
        EXPECT_LE(r.x + r.w, kScreen.x) << what;
        EXPECT_LE(r.y + r.h, kScreen.y - kHudStrip) << what;
    };
    // The comparisons are strict, so two controls that merely share an edge do not count as
    // overlapping.
    auto overlap = [](const ui::Rect& a, const ui::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    // The stick goes into the list first, so every zone that is compared with the list is also
    // compared with the stick.
    const ui::Rect stick = ui::screenRect(controls->stick(0)->gameObject(), kScreen);
    check(stick, "stick");
    taken.push_back(stick);
    for (int i = 0; i < zone::kZoneCount; ++i) {
        const ui::Rect r = rectOf(i);
        check(r, "zone " + std::to_string(i));
        // Hints drawn over the stick are meant to overlap it, so they are held to the opposite
        // rule and stay out of the list; otherwise they would fail the test for separate controls.
        if (controls->zone(i)->overStick) {
            EXPECT_TRUE(overlap(r, stick)) << "hint " << i << " sits on the stick";
            continue;
        }
        // True for combos 1 to 5, which follow the first one directly, and for those from
        // kLaterCombos on. Combo 0 is left out on purpose: it goes through the ordinary overlap
        // test and reserves the shared spot for the others.
        const bool laterCombo = i > zone::comboZone(0) && (i <= zone::comboZone(5) || i >= zone::kLaterCombos);
        if (laterCombo) {  // the combo buttons share one spot
            const ui::Rect first = rectOf(zone::comboZone(0));
            EXPECT_TRUE(r.x == first.x && r.y == first.y && r.w == first.w) << i;
            continue;
        }
        // Each zone is compared with those accepted before it and then joins them, so every pair
        // of separate controls is compared once.
        for (const ui::Rect& other : taken) EXPECT_FALSE(overlap(r, other)) << "zone " << i << " overlaps another control";
        taken.push_back(r);
    }
}

TEST_F(TouchControlsTemplate, TheStickAndTheButtonsAnswerFingers) {
    const glm::vec2 centre = ui::screenRect(controls->stick(0)->gameObject(), kScreen).center();
    // Layout rectangles have y growing upwards while finger positions have it growing downwards: a
    // layout y of 100 becomes 620 on the 720 pixel screen.
    auto px = [](glm::vec2 p) { return glm::vec2(p.x, kScreen.y - p.y); };
    input.fingerDown(1, px(centre));
    // The move is straight up, so the vertical axis should stop at exactly 1 however far past the
    // rim the finger is, and the horizontal axis should stay at 0.
    input.fingerMove(1, px(centre + glm::vec2(0, 100)));  // past the rim, still on the MOVE hint
    const glm::vec2 punch = rectOf(zone::kPunch1).center();
    // A second finger id keeps the first finger on the stick, so steering and punching are tested
    // in the same frame.
    input.fingerDown(2, px(punch));
    step();
    EXPECT_EQ(touch::axis(engine, touch::kVerticalAxis), 1.0f);
    EXPECT_EQ(touch::axis(engine, touch::kHorizontalAxis), 0.0f);
    // The first finger counts twice: it drives the stick and also holds the MOVE hint lying over
    // it.
    const std::vector<int> want = {zone::kPunch1, zone::kMoveHint};
    EXPECT_EQ(heldZones(), want);
}

// Pictures of the controls over a ring-side scene with a HUD, left next to the
// game's other screenshots (build/<preset>/screenshots) for people to look at.
// A held button lights up; hidden hints draw nothing.
TEST(Screenshots, TouchControlsOverTheRing) {
    std::string error;
    auto window = render::Window::create(render::WindowMode::Offscreen, &error);
    // A machine that cannot open an offscreen window skips the test. Once there is a window,
    // failing to create the renderer is a real failure.
    if (!window) GTEST_SKIP() << "no offscreen window: " << error;
    auto renderer = render::Renderer::create(&error);
    ASSERT_NE(renderer, nullptr) << error;
    const glm::ivec2 size = window->drawableSize();
    const std::filesystem::path out = std::filesystem::path(IRONRING_GAME_BINARY).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    {
        // The inner block ends the engine and its world before the renderer is reset below.
        engine::Engine engine(engine::EngineOptions::inMemory(3));
        auto& input = engine.service<input::Input>();
        // Finger positions further down are worked out from the window's drawable size, so the
        // input service has to be given the same size.
        input.setScreenSize(glm::vec2(size));
        content::registerTouchControls(engine.resources());
        auto& world = engine.world();

        auto& cam = world.create("Main Camera");
        cam.transform().localPosition = {0.0f, 2.2f, -7.5f};
        cam.transform().setLocalEulerAngles({8.0f, 0.0f, 0.0f});
        auto& camera = cam.addComponent<render::Camera>();
        camera.isMain = true;
        camera.clearColor = {0.10f, 0.12f, 0.18f, 1.0f};
        // Adds one plainly coloured object to the scene; the mesh is moved into its renderer, so
        // each call needs a mesh of its own.
        auto shape = [&](const char* name, std::shared_ptr<render::Mesh> mesh, glm::vec3 at, glm::vec4 color) {
            auto& o = world.create(name);
            o.transform().localPosition = at;
            auto& r = o.addComponent<render::MeshRenderer>();
            r.mesh = std::move(mesh);
            r.material().color = color;
        };
        shape("Floor", render::Mesh::plane({30.0f, 20.0f}), {0, 0, 4}, {0.55f, 0.42f, 0.30f, 1});
        shape("Ropes", render::Mesh::box({14.0f, 0.08f, 0.08f}), {0, 1.6f, 5}, {0.85f, 0.15f, 0.12f, 1});
        shape("Back", render::Mesh::quad({40.0f, 14.0f}), {0, 6, 12}, {0.16f, 0.20f, 0.32f, 1});
        shape("Left fighter", render::Mesh::capsule(0.45f, 2.0f), {-1.3f, 1.0f, 1.0f}, {0.2f, 0.35f, 0.9f, 1});
        shape("Right fighter", render::Mesh::capsule(0.45f, 2.0f), {1.3f, 1.0f, 1.0f}, {0.9f, 0.25f, 0.2f, 1});

        // A stand-in HUD: life bars along the top and a pause button.
        auto& hud = world.create("Hud");
        hud.addComponent<ui::Canvas>();
        hud.addComponent<ui::RectTransform>().stretch();
        for (float side : {-1.0f, 1.0f}) {
            auto& bar = world.create("Life", &hud);
            bar.addComponent<ui::RectTransform>().place({0.5f, 1.0f}, {side * 330.0f, -50.0f}, {520, 34});
            auto& img = bar.addComponent<ui::Image>();
            img.color = {0.95f, 0.80f, 0.15f, 1};
            img.cornerRadius = 8;
        }
        auto& pause = world.create("Pause", &hud);
        pause.addComponent<ui::RectTransform>().place({0.5f, 1.0f}, {0, -50}, {64, 64});
        pause.addComponent<ui::Image>().color = {0.1f, 0.1f, 0.15f, 0.8f};
        pause.addComponent<ui::Button>();

        auto* root = world.instantiate("Framework/TouchControls");
        ASSERT_NE(root, nullptr);
        auto* controls = touch::TouchController::find(engine);
        // Steps once before drawing, so that changes made since the last picture take effect, then
        // saves the frame and also reads it back as a texture for the brightness checks.
        auto shot = [&](const char* name) {
            engine.step(1.0f / 60.0f);
            window->beginFrame();
            renderer->render(world, size);
            EXPECT_TRUE(render::saveScreenshot((out / name).string()));
            render::Texture picture;
            EXPECT_TRUE(render::readFramebuffer(size, picture));
            return picture;
        };
        // Sums red, green and blue, giving 0 to 765. The picture's rows run from the top down, so
        // y is flipped: on a 720 pixel high picture, y = 0 reads row 719.
        auto brightness = [&](const render::Texture& t, glm::vec2 p) {  // p in layout pixels, y up
            const std::size_t i = (static_cast<std::size_t>(size.y - 1 - static_cast<int>(p.y)) * size.x + static_cast<int>(p.x)) * 4;
            return t.rgba[i] + t.rgba[i + 1] + t.rgba[i + 2];
        };
        const glm::vec2 screen(size);
        // Under the label and the key, on the face.
        const glm::vec2 punch = ui::screenRect(controls->zone(zone::kPunch1)->gameObject(), screen).center() - glm::vec2(0, 40);
        // Sampled in both pictures: the hint is hidden in the first and shown in the second.
        const glm::vec2 arrow = ui::screenRect(controls->zone(zone::kArrowUp)->gameObject(), screen).center();

        // The game shows one combo button at a time.
        for (int k = 0; k < zone::kComboCount; ++k) world.findWithTag("ComboButton")->children()[k]->setActive(k == 0);
        // The baseline has to be taken before anything is held or shown, as both checks at the end
        // compare against it.
        const render::Texture idle = shot("touch_controls.png");
        // Sets the zone as held directly, without a finger, which leaves finger 1 free for the
        // stick.
        controls->setZoneHeld(zone::kPunch1, true);
        const glm::vec2 stick = ui::screenRect(controls->stick(0)->gameObject(), screen).center();
        input.fingerDown(1, {stick.x, screen.y - stick.y});
        // Finger y grows downwards, so subtracting 40 pushes the stick up as well as 60 pixels to
        // the right.
        input.fingerMove(1, {stick.x + 60, screen.y - stick.y - 40});
        for (int k = 0; k < zone::kComboCount; ++k)
            world.findWithTag("ComboButton")->children()[k]->setActive(k == 2);
        for (int i = zone::kArrowForward; i <= zone::kArrowUp; ++i) controls->showZone(i, true);
        const render::Texture held = shot("touch_controls_held.png");

        // The margin of 60 is on the sum of three channels, about 20 levels in each, so a slight
        // difference between the pictures is not taken for a lit button.
        EXPECT_GT(brightness(held, punch), brightness(idle, punch) + 60) << "a held button lights up";
        EXPECT_GT(brightness(held, arrow), brightness(idle, arrow) + 60) << "the shown hint draws, the hidden one did not";
    }
    // By now the engine is gone; the renderer goes next, while the window it draws to still
    // exists.
    renderer.reset();
}

}  // namespace
