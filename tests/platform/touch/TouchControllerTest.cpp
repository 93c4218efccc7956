#include <functional>
#include <string>

#include "TouchFixture.h"

namespace {

using touchtest::TouchFixture;

class TouchControls : public TouchFixture {};

// Reads zone 0 the way the bout does: every physics step, and once a frame.
class ZoneProbe : public engine::Component {
    IR_COMPONENT(ZoneProbe)
public:
    touch::TouchController* controls = nullptr;
    std::string steps, frames;  // P pressed, H held, R released, '.' none; '|' after each
    void fixedUpdate() override { steps += read() + "|"; }
    void update() override { frames += read() + "|"; }

private:
    std::string read() {
        std::string s;
        if (controls->pressedThisFrame(0)) s += 'P';
        if (controls->held(0)) s += 'H';
        if (controls->releasedThisFrame(0)) s += 'R';
        return s.empty() ? "." : s;
    }
};

TEST_F(TouchControls, InputAndGraphicSwitchSeparately) {
    struct Case {
        bool enabled, shown;
        bool works, drawn;
    };
    const Case cases[] = {
        {true, true, true, true},
        {true, false, true, false},  // the training blinks a control that stays usable
        {false, true, false, true},
        {false, false, false, false},
    };
    const int z = zone("Punch", {300, 300});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enabled ? "enabled" : "disabled") + (c.shown ? ", shown" : ", hidden"));
        controls->enableZone(z, c.enabled);
        controls->showZone(z, c.shown);
        EXPECT_EQ(controls->isZoneEnabled(z), c.enabled);
        EXPECT_EQ(controls->isZoneShown(z), c.shown);
        EXPECT_EQ(controls->zone(z)->graphic->activeInHierarchy(), c.drawn);

        input.pointerDown(px({300, 300}));
        step();
        EXPECT_EQ(controls->held(z), c.works) << "pointer";
        input.pointerUp(px({300, 300}));
        controls->setZoneHeld(z, true);
        step();
        EXPECT_EQ(controls->held(z), c.works) << "script";
        controls->setZoneHeld(z, false);
        step();
        EXPECT_FALSE(controls->held(z));
    }

    // A zone disabled while held reads up at once, and down again if enabled before the finger lifts.
    controls->enableZone(z, true);
    input.pointerDown(px({300, 300}));
    step();
    controls->enableZone(z, false);
    EXPECT_FALSE(controls->held(z));
    controls->enableZone(z, true);
    EXPECT_TRUE(controls->held(z));
}

TEST_F(TouchControls, OutOfRangeIndicesReadFalseAndChangeNothing) {
    zone("Only", {300, 300});
    stick({200, 200});
    for (int i : {-1, 1, 2, 1000}) {
        SCOPED_TRACE(i);
        controls->enableZone(i, true);
        controls->showZone(i, true);
        controls->setZoneHeld(i, true);
        controls->enableStick(i, true);
        controls->showStick(i, true);
        step();
        EXPECT_FALSE(controls->held(i));
        EXPECT_FALSE(controls->pressedThisFrame(i));
        EXPECT_FALSE(controls->releasedThisFrame(i));
        EXPECT_FALSE(controls->isZoneEnabled(i));
        EXPECT_FALSE(controls->isZoneShown(i));
        EXPECT_EQ(controls->zone(i), nullptr);
        if (i != 0) {
            EXPECT_FALSE(controls->isStickEnabled(i));
            EXPECT_EQ(controls->stickValue(i), glm::vec2(0.0f));
        }
    }
    EXPECT_FALSE(controls->held(0));
    EXPECT_EQ(controls->zoneCount(), 1);
}

// The game swaps combo buttons by activating their objects; they share one spot.
TEST_F(TouchControls, InactiveZonesNeitherWorkNorDraw) {
    auto& holder = engine.world().create("Combos", &root);
    holder.addComponent<ui::RectTransform>().stretch();
    const int first = zone("ComboButton", {900, 400}, {100, 100}, &holder);
    const int second = zone("ComboButton", {900, 400}, {100, 100}, &holder);
    controls->bindKey(SDLK_1, {first});
    object(first).setActive(false);

    input.pointerDown(px({900, 400}));
    input.keyDown(SDLK_1);
    controls->setZoneHeld(first, true);
    step();
    EXPECT_FALSE(controls->held(first));
    EXPECT_TRUE(controls->held(second));  // the one showing takes the finger
    EXPECT_FALSE(controls->zone(first)->graphic->activeInHierarchy());
    input.pointerUp(px({900, 400}));
    input.keyUp(SDLK_1);

    // A held zone whose object goes inactive reads up.
    controls->setZoneHeld(second, true);
    step();
    EXPECT_TRUE(controls->held(second));
    holder.setActive(false);
    EXPECT_FALSE(controls->held(second));
    EXPECT_FALSE(controls->pressedThisFrame(second));
}

TEST_F(TouchControls, PointerHoldsWhatItIsOverUntilItLifts) {
    const int a = zone("A", {300, 300}), b = zone("B", {420, 300});
    ZoneProbe& probe = engine.world().create("Probe").addComponent<ZoneProbe>();
    probe.controls = controls;
    step();
    probe.frames.clear();

    input.pointerDown(px({300, 300}));
    step();
    input.pointerMove(px({330, 320}));  // still inside A
    step();
    EXPECT_TRUE(controls->held(a));
    input.pointerMove(px({420, 300}));  // slid onto B
    step();
    EXPECT_FALSE(controls->held(a));
    EXPECT_TRUE(controls->held(b));
    input.pointerMove(px({600, 300}));  // slid off everything
    step();
    EXPECT_FALSE(controls->held(b));
    input.pointerMove(px({300, 300}));  // back on: the same press still counts
    step();
    input.pointerUp(px({300, 300}));
    step();
    EXPECT_EQ(probe.frames, "PH|H|R|.|PH|R|");

    // A press that lands off the controls never takes them, even when it slides on.
    input.pointerDown(px({800, 600}));
    input.pointerMove(px({300, 300}));
    step();
    EXPECT_FALSE(controls->held(a));
    input.pointerUp(px({300, 300}));
}

TEST_F(TouchControls, FingersWorkTogether) {
    const int s = stick({200, 200});
    const int punch = zone("Punch", {1000, 200});
    input.fingerDown(1, px({200, 200}));
    input.fingerMove(1, px({400, 200}));  // past the rim
    input.fingerDown(2, px({1000, 200}));
    step();
    EXPECT_EQ(controls->stickValue(s), glm::vec2(1.0f, 0.0f));
    EXPECT_TRUE(controls->held(punch));
    EXPECT_EQ(horizontal(), 1.0f);

    // A second finger on the stick does not take it from the first.
    input.fingerDown(3, px({150, 200}));
    EXPECT_EQ(controls->stickValue(s), glm::vec2(1.0f, 0.0f));
    input.fingerUp(3, px({150, 200}));

    input.fingerUp(1, px({400, 200}));
    step();
    EXPECT_EQ(controls->stickValue(s), glm::vec2(0.0f));
    EXPECT_TRUE(controls->held(punch));
    // The stick's finger never presses buttons it passes over.
    input.fingerDown(4, px({200, 200}));
    input.fingerMove(4, px({1000, 200}));
    input.fingerUp(2, px({1000, 200}));
    step();
    EXPECT_FALSE(controls->held(punch));
}

TEST_F(TouchControls, HintsOverAStickAreHeldByItsFinger) {
    stick({200, 200});
    const int hint = zone("MoveHint", {200, 200}, {160, 160});
    controls->zone(hint)->overStick = true;
    input.fingerDown(1, px({200, 200}));
    step();
    EXPECT_TRUE(controls->held(hint));
    EXPECT_TRUE(controls->stick(0)->grabbed()) << "the stick has the finger too";
    input.fingerMove(1, px({250, 200}));
    EXPECT_GT(controls->stickValue(0).x, 0.0f);
    input.fingerUp(1, px({250, 200}));

    // With the stick off, the hint takes presses like any zone.
    controls->enableStick(0, false);
    input.fingerDown(2, px({200, 200}));
    step();
    EXPECT_TRUE(controls->held(hint));
    EXPECT_EQ(controls->stickValue(0), glm::vec2(0.0f));
}

TEST_F(TouchControls, WidgetsAndCanvasesAboveTheControlsKeepTheirPresses) {
    const int z = zone("Punch", {300, 300}, {200, 200});
    auto& hud = engine.world().create("Hud");
    hud.addComponent<ui::Canvas>().sortingOrder = kOrder + 5;
    auto& pause = box(hud, "Pause", {300, 300}, {60, 60});
    pause.addComponent<ui::Image>();
    int clicks = 0;
    pause.addComponent<ui::Button>().onClick.bind("Test", "pause", [&] { ++clicks; });

    input.pointerDown(px({300, 300}));
    step();
    EXPECT_FALSE(controls->held(z));
    input.pointerUp(px({300, 300}));
    EXPECT_EQ(clicks, 1);
    // Beside the button the zone still works.
    input.pointerDown(px({370, 300}));
    step();
    EXPECT_TRUE(controls->held(z));
    input.pointerUp(px({370, 300}));

    // A dialog's backdrop over everything takes the press, even over a hidden zone.
    pause.setActive(false);
    auto& dialog = engine.world().create("Dialog");
    dialog.addComponent<ui::Canvas>().sortingOrder = kOrder + 10;
    dialog.addComponent<ui::RectTransform>().stretch();
    dialog.addComponent<ui::Image>().color.a = 0.4f;
    controls->showZone(z, false);
    input.pointerDown(px({300, 300}));
    step();
    EXPECT_FALSE(controls->held(z));
    input.pointerUp(px({300, 300}));

    // A picture drawn below the controls does not hide a zone, shown or not.
    dialog.getComponent<ui::Canvas>()->sortingOrder = kOrder - 5;
    input.pointerDown(px({300, 300}));
    step();
    EXPECT_TRUE(controls->held(z));
    input.pointerUp(px({300, 300}));

    // A button below a hidden zone is what the player sees there: it gets the press.
    pause.setActive(true);
    hud.getComponent<ui::Canvas>()->sortingOrder = kOrder - 1;
    input.pointerDown(px({300, 300}));
    step();
    EXPECT_FALSE(controls->held(z));
    input.pointerUp(px({300, 300}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(TouchControls, EdgesBelongToTheFrameAfterTheyHappen) {
    zone("Punch", {300, 300});
    ZoneProbe& probe = engine.world().create("Probe").addComponent<ZoneProbe>();
    probe.controls = controls;
    step();
    probe.steps.clear();
    probe.frames.clear();

    controls->setZoneHeld(0, true);
    step();
    step();
    controls->setZoneHeld(0, false);
    step();
    // A tap between two frames still reads held for the whole next frame.
    input.pointerDown(px({300, 300}));
    input.pointerUp(px({300, 300}));
    step();
    step();
    EXPECT_EQ(probe.frames, "PH|H|R|PHR|.|");
    EXPECT_EQ(probe.steps, probe.frames) << "a 60 Hz step reads what its frame reads";

    // Two steps in one long frame both see the press of that frame.
    probe.steps.clear();
    controls->setZoneHeld(0, true);
    engine.step(2.0f / 60.0f);
    EXPECT_EQ(probe.steps, "PH|PH|");
    controls->setZoneHeld(0, false);
}

TEST_F(TouchControls, KeysAndPadButtonsPressZonesAsFingersDo) {
    const int punch = zone("Punch", {300, 300});
    const int comboA = zone("ComboA", {600, 300}), comboB = zone("ComboB", {600, 300});
    controls->bindKey(SDLK_j, {punch});
    controls->bindGamepadButton(SDL_CONTROLLER_BUTTON_X, {punch});
    controls->bindKey(SDLK_o, {comboA, comboB});  // whichever shows
    ZoneProbe& probe = engine.world().create("Probe").addComponent<ZoneProbe>();
    probe.controls = controls;
    step();
    probe.frames.clear();

    input.keyDown(SDLK_j);
    step();
    input.gamepadButtonDown(SDL_CONTROLLER_BUTTON_X);
    input.keyUp(SDLK_j);
    step();  // the pad still holds it
    input.gamepadButtonUp(SDL_CONTROLLER_BUTTON_X);
    step();
    input.keyDown(SDLK_j);  // a tap inside one frame
    input.keyUp(SDLK_j);
    step();
    step();
    EXPECT_EQ(probe.frames, "PH|H|R|PHR|.|");

    // A finger and a key together: the zone stays down until both let go.
    input.pointerDown(px({300, 300}));
    input.keyDown(SDLK_j);
    step();
    input.pointerUp(px({300, 300}));
    step();
    EXPECT_TRUE(controls->held(punch));
    input.keyUp(SDLK_j);
    step();
    EXPECT_FALSE(controls->held(punch));

    // The first candidate taking input gets the press and keeps it while the key is held.
    object(comboA).setActive(false);
    input.keyDown(SDLK_o);
    step();
    EXPECT_TRUE(controls->held(comboB));
    object(comboA).setActive(true);
    step();
    EXPECT_FALSE(controls->held(comboA));
    EXPECT_TRUE(controls->held(comboB));
    input.keyUp(SDLK_o);
    step();
    EXPECT_FALSE(controls->held(comboB));

    // Only a fresh press lands: a key held while its zone was off does not press it later.
    controls->enableZone(punch, false);
    input.keyDown(SDLK_j);
    step();
    controls->enableZone(punch, true);
    step();
    EXPECT_FALSE(controls->held(punch));
    input.keyUp(SDLK_j);
}

TEST_F(TouchControls, AxesReachExactlyFullDeflection) {
    const int s = stick({200, 200}, 80.0f);
    struct Case {
        const char* name;
        std::function<void()> act, undo;
        float h, v;
    };
    const Case cases[] = {
        {"right arrow", [&] { input.keyDown(SDLK_RIGHT); }, [&] { input.keyUp(SDLK_RIGHT); }, 1, 0},
        {"A key", [&] { input.keyDown(SDLK_a); }, [&] { input.keyUp(SDLK_a); }, -1, 0},
        {"W key", [&] { input.keyDown(SDLK_w); }, [&] { input.keyUp(SDLK_w); }, 0, 1},
        {"left and right", [&] { input.keyDown(SDLK_LEFT); input.keyDown(SDLK_d); },
         [&] { input.keyUp(SDLK_LEFT); input.keyUp(SDLK_d); }, 0, 0},
        {"D-pad down", [&] { input.gamepadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN); },
         [&] { input.gamepadButtonUp(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }, 0, -1},
        {"driver", [&] { input.setAxis(touch::kHorizontalAxis, -1.0f); },
         [&] { input.setAxis(touch::kHorizontalAxis, 0.0f); }, -1, 0},
        {"driver and key", [&] { input.setAxis(touch::kVerticalAxis, 1.0f); input.keyDown(SDLK_UP); },
         [&] { input.setAxis(touch::kVerticalAxis, 0.0f); input.keyUp(SDLK_UP); }, 0, 1},
        {"stick past the rim", [&] { input.fingerDown(1, px({200, 200})); input.fingerMove(1, px({200 + 130, 200 + 6})); },
         [&] { input.fingerUp(1, px({0, 0})); }, 1, 0},
        {"stick to a corner", [&] { input.fingerDown(1, px({200, 200})); input.fingerMove(1, px({110, 110})); },
         [&] { input.fingerUp(1, px({0, 0})); }, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        step();
        EXPECT_EQ(horizontal(), c.h);
        EXPECT_EQ(vertical(), c.v);
        c.undo();
        step();
        EXPECT_EQ(horizontal(), 0.0f);
        EXPECT_EQ(vertical(), 0.0f);
    }

    // Part way is less than full; the dead zone at the centre reads nothing.
    input.fingerDown(1, px({200, 200}));
    input.fingerMove(1, px({240, 200}));
    EXPECT_GT(horizontal(), 0.0f);
    EXPECT_LT(horizontal(), 1.0f);
    input.fingerMove(1, px({205, 203}));
    EXPECT_EQ(horizontal(), 0.0f);
    EXPECT_EQ(vertical(), 0.0f);

    // A disabled stick adds nothing, the keys still do; a hidden one still works.
    input.fingerMove(1, px({300, 200}));
    controls->enableStick(s, false);
    EXPECT_EQ(horizontal(), 0.0f);
    input.keyDown(SDLK_LEFT);
    EXPECT_EQ(horizontal(), -1.0f);
    input.keyUp(SDLK_LEFT);
    input.fingerUp(1, px({300, 200}));
    controls->enableStick(s, true);
    controls->showStick(s, false);
    input.fingerDown(2, px({200, 200}));
    input.fingerMove(2, px({300, 200}));
    EXPECT_EQ(horizontal(), 1.0f);
}

TEST_F(TouchControls, FindsTheLiveController) {
    EXPECT_EQ(touch::TouchController::find(engine), controls);
    root.setActive(false);
    EXPECT_EQ(touch::TouchController::find(engine), nullptr);
    input.keyDown(SDLK_RIGHT);
    EXPECT_EQ(horizontal(), 1.0f) << "the keys work without controls on screen";
}

TEST_F(TouchControls, GoingAwayLetsGoOfEverything) {
    const int z = zone("Punch", {300, 300});
    stick({200, 200});
    controls->bindKey(SDLK_j, {z});
    input.fingerDown(1, px({300, 300}));
    input.fingerDown(2, px({200, 200}));
    input.fingerMove(2, px({300, 200}));
    controls->setZoneHeld(z, true);
    input.keyDown(SDLK_j);
    step();
    root.setActive(false);
    root.setActive(true);
    step();
    EXPECT_FALSE(controls->held(z));
    EXPECT_EQ(controls->stickValue(0), glm::vec2(0.0f));
    // The fingers were let go: moving them again takes nothing.
    input.fingerMove(1, px({300, 310}));
    input.fingerMove(2, px({320, 200}));
    step();
    EXPECT_FALSE(controls->held(z));
    EXPECT_EQ(controls->stickValue(0), glm::vec2(0.0f));
}

}  // namespace
