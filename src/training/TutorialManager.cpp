/*
 * Runs a scripted lesson plan as a set of coroutines, held together by CurrentButtonName, the
 * label of the hit now awaited. start() picks either the plan or the ordinary set-up. Each frame
 * update() looks for a stunned opponent, which answers the label and starts the lesson belonging
 * to it, then reads the stick and, at the label "combo", the gauge. A lesson praises, waits,
 * switches the next controls on and sets the next label; it does not start its successor itself.
 * INIT() takes away the opponent's CPU control and pauses the timer, and Button7() gives both
 * back.
 */
#include "training/TutorialManager.h"

#include "fight/ComboManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/fighting/BattleGUI.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "platform/fighting/TouchLayout.h"

#include <algorithm>
#include "platform/touch/Axes.h"
#include "platform/touch/TouchController.h"
#include "state/GameConstants.h"

namespace {

// The lessons use these in order: 0 is taught as a punch, 1 as a kick, 2 as a punch, 3 as a kick.
constexpr int kAttackZones[] = {0, 1, 2, 3};
constexpr int kArrowZones[] = {TutorialManager::kArrowForward, TutorialManager::kArrowDown,
                               TutorialManager::kArrowBackward, TutorialManager::kArrowUp};
constexpr int kStick = 0;

// Looked up by object name on each call, so no pointer is kept that could go stale. Null when
// there is no such object or it carries no ControlsScript; callers check for that.
fighting::ControlsScript* playerOne(engine::World& world) {
    auto* o = world.find("Player1");
    return o ? o->getComponent<fighting::ControlsScript>() : nullptr;
}

}  // namespace

// Needs a running engine, since the framework is asked for the mode. Both conditions count: level
// 1 in another mode is an ordinary bout.
bool TutorialManager::isTrainingBout() {
    auto& fw = engine::Engine::current().service<fighting::Framework>();
    return GameConstants::MapLevelNo == 1 && fw.gameMode() == fighting::GameMode::MapMode;
}

void TutorialManager::start() {
    if (isTrainingBout()) startRoutine(INIT());
    else startRoutine(ActiveFalse());
}

// ---------------------------------------------------------------------------
// Helpers

touch::TouchController* TutorialManager::controls() const {
    // Null until lookAround() has found the controls, or when their object is gone. Code that
    // waits asks again afterwards instead of keeping the pointer.
    auto* o = CFinputButtons.get();
    return o ? o->getComponent<touch::TouchController>() : nullptr;
}

// Prefers the controller itself and falls back to the tagged object. When neither exists the
// reference stays empty, and setZone() and the blinks then do nothing, so the routines run on
// without controls.
void TutorialManager::lookAround() {
    auto& w = world();
    if (auto* c = touch::TouchController::find(engine())) CFinputButtons = c->gameObject().ref();
    else if (auto* o = w.findWithTag(touch::TouchController::kTag)) CFinputButtons = o->ref();
    if (!CFinputButtons) engine().log().warning("Training: no on-screen controls in this bout");
}

// Enabled and shown are two separate switches. This sets both; blinking changes only the shown
// one, so a control can be in use while its picture is hidden.
void TutorialManager::setZone(int zone, bool on) {
    if (auto* c = controls()) {
        c->enableZone(zone, on);
        c->showZone(zone, on);
    }
}

void TutorialManager::message(const std::string& text) {
    if (auto* gui = fighting::BattleGUI::instance()) gui->setTutorialMessage(text);
}

void TutorialManager::pointsAnim(bool on) {
    if (auto* a = PointsAnim.get()) a->setBool("PointsAnim", on);
}

// Sets player one's gauge to a whole-number share of its maximum: a maximum of 101 and a divisor
// of 2 give 50. Zero or less leaves the gauge alone and also keeps the division valid.
void TutorialManager::setGaugeFraction(int divisor) {
    if (divisor <= 0) return;
    if (auto* me = playerOne(world())) {
        const int max = static_cast<int>(me->maxGaugePoints());
        me->setGaugePoints(static_cast<float>(max / divisor));
    }
}

// Hides the zone in GlobalNumer and hands its number to Cancelblink() by value, so the right zone
// comes back even if GlobalNumer changes during the 0.3 seconds.
void TutorialManager::BttonBlink() {
    if (auto* c = controls()) c->showZone(GlobalNumer, false);
    startRoutine(Cancelblink(GlobalNumer));
}

// Arrow timers carry their own zone instead of using GlobalNumer, so several can blink together. A
// direction already done is disabled and is skipped here.
void TutorialManager::blinkArrow(int zone) {
    auto* c = controls();
    if (!c || !c->isZoneEnabled(zone)) return;
    c->showZone(zone, false);
    startRoutine(Cancelblink(zone));
}

engine::Routine TutorialManager::Cancelblink(int zone) {
    co_await engine::seconds(kBlinkHidden);
    // A control switched off while it was blinked away stays away.
    if (auto* c = controls(); c && c->isZoneEnabled(zone)) c->showZone(zone, true);
}

// GlobalNumer holds a single zone, so one button blinks at a time. Callers stop the earlier timers
// first.
void TutorialManager::blinkZone(int zone) {
    GlobalNumer = zone;
    invokeRepeating("BttonBlink", 0.0f, kBlinkRate, [this] { BttonBlink(); });
}

// Starts one repeating timer for each arrow other than `except`. A value that is no arrow zone,
// such as -1, leaves none out.
void TutorialManager::blinkArrows(float firstAfter, int except) {
    if (except != kArrowForward) invokeRepeating("BlinkForwordA", firstAfter, kBlinkRate, [this] { BlinkForwordA(); });
    if (except != kArrowDown) invokeRepeating("BlinkDownA", firstAfter, kBlinkRate, [this] { BlinkDownA(); });
    if (except != kArrowBackward) invokeRepeating("BlinkBackwardA", firstAfter, kBlinkRate, [this] { BlinkBackwardA(); });
    if (except != kArrowUp) invokeRepeating("BlinkUpA", firstAfter, kBlinkRate, [this] { BlinkUpA(); });
}

// Turns the combo manager's pick into a layout zone. Without a manager the pick counts as button
// 0, and the clamp keeps an out-of-range number from reaching the layout.
int TutorialManager::comboZone() {
    // The combo manager counts its buttons 0 to 9; the layout places button k at its own zone.
    const int button = ComboManager::Share ? ComboManager::Share->randomenumber : 0;
    return fighting::touchzone::comboZone(std::clamp(button, 0, fighting::touchzone::kComboCount - 1));
}

void TutorialManager::OpponentStart() { engine().service<fighting::Framework>().setCPU(2, true); }

// Compares the label, not the routine. A lesson sets its new label only after its wait, so until
// then the old one still matches and further stunned frames are turned away. running_ is set here
// so that tools see the lesson at once.
bool TutorialManager::begin(const char* routine) {
    // One stun is many frames; its lesson starts once.
    if (handedOver_ == CurrentButtonName) return false;
    handedOver_ = CurrentButtonName;
    running_ = routine;
    return true;
}

// ---------------------------------------------------------------------------
// An ordinary bout

engine::Routine TutorialManager::ActiveFalse() {
    engine::setActive(StaminaMsgBg, false);
    co_await engine::seconds(kOrdinaryDelay);
    // start() does not look for the controls, so without this call setZone() would have nothing to
    // act on.
    lookAround();
    if (auto* c = controls()) {
        for (int z : kAttackZones) setZone(z, true);
        for (int z : kArrowZones) setZone(z, false);
        c->enableStick(kStick, true);
        c->showStick(kStick, true);
    }
    // Switching the object off ends this component's part in the bout. No wait may follow this
    // line, as the routine belongs to the object being switched off.
    gameObject().setActive(false);
    engine::setActive(StaminaMsgBg, false);
}

// ---------------------------------------------------------------------------
// The training

engine::Routine TutorialManager::INIT() {
    running_ = "INIT";
    co_await engine::seconds(0.2f);
    auto& fw = engine().service<fighting::Framework>();
    // An opponent not found here stays empty for the bout; handOver() then returns each frame and
    // no hit lesson starts.
    if (auto* o = world().find("Player2")) Opponent = o->ref();
    lookAround();
    fw.pauseTimer();
    if (auto* gui = fighting::BattleGUI::instance()) {
        PointsAnim = gui->lifeBarAnimators[1];
        GaugeImage = gui->gaugeAnimators[0];
    }
    // Arms the end of the stick lesson in update(); Button1() disarms it again.
    MoveCheck = true;
    fw.setCPU(2, false);
    for (int z : kAttackZones) setZone(z, false);
    setZone(kFireZone, false);
    if (auto* c = controls()) {
        c->enableStick(kStick, false);
        c->showStick(kStick, false);
    }
    // With the arrows disabled, early pushes of the stick do not add to iArrow. Counting begins
    // when they are enabled further down.
    for (int z : kArrowZones) setZone(z, false);
    co_await engine::seconds(2.0f);

    // A timer that was started during the two-second wait is stopped again here.
    fw.pauseTimer();
    co_await engine::seconds(1.0f);

    message("Now We Start your Basic Training ");
    co_await engine::seconds(3.0f);

    setZone(kFireZone, true);
    message("Move The JoyStick in All Direction ");
    if (auto* c = controls()) {
        c->enableStick(kStick, true);
        c->showStick(kStick, true);
        // Their pictures come back with the blinking.
        for (int z : kArrowZones) c->enableZone(z, true);
    }
    GlobalNumer = kArrowForward;
    // The arrows are enabled but still hidden; the first blink ends by showing them, about 0.6
    // seconds from now (0.3 to the first blink, 0.3 hidden).
    blinkArrows(0.3f, -1);
    running_.clear();
}

void TutorialManager::update() {
    handOver();
    followStick();
    // The fourth direction ends the stick lesson.
    if (iArrow == 4 && MoveCheck) {
        // Set before the lesson's two-second wait, so the label is in place by the time button 0
        // is switched on.
        CurrentButtonName = "P1Button3";
        startRoutine(Button1());
        // Cancels the arrow timers. Button1() starts its own blinking only after its wait, so that
        // is not caught by this.
        stopBlinking();
        // Covers zones 12 to 15. Zone 16 needs no turn here, because followStick() has switched
        // off each direction it counted.
        for (int z = kMoveHintZone; z <= kArrowBackward; ++z) setZone(z, false);
        // Moves the counter past 4, so this block does not run again on the next frame while
        // MoveCheck is still true.
        iArrow = 5;
    }
    // A full gauge opens the combo lesson.
    if (CurrentButtonName == "combo") {
        auto* me = playerOne(world());
        // Button5() sets this label and the half gauge without a wait between them, so a gauge
        // left full from before does not count as filled.
        if (me && me->currentGaugePoints() == me->maxGaugePoints()) {
            for (int z : kAttackZones) setZone(z, false);
            // The label stays "combo" for about two seconds while Button6() waits; begin() keeps
            // those frames from starting it again.
            if (begin("Button6")) startRoutine(Button6());
        }
    }
}

void TutorialManager::handOver() {
    auto* o = Opponent.get();
    auto* opponent = o ? o->getComponent<fighting::ControlsScript>() : nullptr;
    if (!opponent || opponent->subState() != fighting::SubState::Stunned) return;
    struct Step {
        const char* label;
        const char* routine;
        engine::Routine (TutorialManager::*start)();
    };
    // Maps the awaited label to the lesson that follows the hit. "combo" is absent because a full
    // gauge, not a stun, answers it.
    static const Step kSteps[] = {
        {"P1Button3", "Button2", &TutorialManager::Button2}, {"P1Button4", "Button3", &TutorialManager::Button3},
        {"P1Button1", "Button4", &TutorialManager::Button4}, {"P1Button6", "Fire", &TutorialManager::Fire},
        {"Fire1", "Button5", &TutorialManager::Button5},     {"combo1", "Button7", &TutorialManager::Button7},
    };
    for (const Step& step : kSteps) {
        if (CurrentButtonName != step.label) continue;
        if (!begin(step.routine)) return;
        message(" ");
        startRoutine((this->*step.start)());
        return;
    }
}

// Only a full push counts, as the axes are compared with exactly 1 and -1. Horizontal is tested
// first, so it wins when both are full.
void TutorialManager::followStick() {
    const float h = touch::axis(engine(), touch::kHorizontalAxis);
    const float v = touch::axis(engine(), touch::kVerticalAxis);
    int zone = 0, entry = 0;
    if (h == 1.0f) zone = kArrowForward, entry = 0;
    else if (h == -1.0f) zone = kArrowBackward, entry = 1;
    else if (v == 1.0f) zone = kArrowUp, entry = 2;
    else if (v == -1.0f) zone = kArrowDown, entry = 3;
    else return;
    auto* c = controls();
    if (!c) return;
    // An enabled zone means this direction is still to do. It is disabled below, so holding or
    // repeating a push adds nothing, and iArrow reaches 4 only after four different directions.
    if (c->isZoneEnabled(zone)) {
        ++iArrow;
        stopBlinking();
        blinkArrows(1.0f, zone);
    }
    setZone(zone, false);
    // The entries run forward, backward, up, down, unlike the zone numbers. An entry is marked
    // even when the push was not counted, so it is iArrow that ends the lesson.
    if (entry < static_cast<int>(CheckArrowNumber.size())) CheckArrowNumber[static_cast<std::size_t>(entry)] = 1;
}

engine::Routine TutorialManager::Button1() {
    running_ = "Button1";
    message("Great....");
    co_await engine::seconds(2.0f);
    message("Now Press Button and Punch the Opponent ");
    blinkZone(0);
    setZone(0, true);
    MoveCheck = false;
    running_.clear();
}

// The lesson is taken by value because a coroutine keeps its own copy of such a parameter.
// Button2() and the others pass a temporary and return at once; a reference would dangle after the
// first wait.
engine::Routine TutorialManager::hitLesson(HitLesson lesson) {
    message(lesson.praise);
    stopBlinking();
    pointsAnim(true);
    for (int z : lesson.practised) setZone(z, false);
    auto* gui = fighting::BattleGUI::instance();
    if (gui) engine::setActive(gui->pointsArrow, true);
    co_await engine::seconds(4.0f);

    pointsAnim(false);
    for (int z : lesson.next) setZone(z, true);
    // The interface is fetched again, since the one from before the wait may be gone.
    if ((gui = fighting::BattleGUI::instance())) engine::setActive(gui->pointsArrow, false);
    message(lesson.instruction);
    stopBlinking();
    if (lesson.blinkNext && !lesson.next.empty()) blinkZone(lesson.next.front());
    // From here the next stun counts for the new lesson. The zones are switched on earlier in the
    // same stretch, so the label is not awaited without its control.
    CurrentButtonName = lesson.nextLabel;
    setGaugeFraction(lesson.gaugeDivisor);
    running_.clear();
}

engine::Routine TutorialManager::Button2() {
    return hitLesson({"Button2", "Great.....You Damage the Opponent", {0}, {1}, true,
                      "Now Press Button and Kick the Opponent ", "P1Button4", 0});
}

engine::Routine TutorialManager::Button3() {
    return hitLesson({"Button3", "Great.......You Damage the Opponent", {1}, {2}, true,
                      "Now Press Button and Punch the Opponent", "P1Button1", 4});
}

engine::Routine TutorialManager::Button4() {
    return hitLesson({"Button4", "Great.....You Damage the Opponent", {2}, {3}, true, "Now Kick the Opponent",
                      "P1Button6", 0});
}

engine::Routine TutorialManager::Fire() {
    return hitLesson({"Fire", "Great.....You Damage the Opponent", {3}, {kFireZone}, true, "Now Fire the Opponent",
                      "Fire1", 2});
}

// Zone 3 is in both lists: it goes off for the four seconds of praise and comes back with the
// other attacks. With four buttons to choose from, none blinks.
engine::Routine TutorialManager::Button5() {
    return hitLesson({"Button5", "Great.....You Damage the Opponent", {kFireZone, 3}, {0, 1, 2, 3}, false,
                      "Now Attack the Opponents Until Full your Stamina ", "combo", 2});
}

engine::Routine TutorialManager::Button6() {
    stopBlinking();
    // The combo manager picks its button on the frame the gauge fills; blink the one it picked.
    co_await engine::nextFrame();
    // Only the picture is handled here. Cancelblink() shows the zone again only if it is enabled,
    // which this lesson does not do itself.
    blinkZone(comboZone());
    co_await engine::seconds(2.0f);
    message("Now Press Button and Implement Combo");
    CurrentButtonName = "combo1";
    running_.clear();
}

engine::Routine TutorialManager::Button7() {
    stopBlinking();
    // The pick is read again, not remembered from Button6(), so this relies on the combo manager
    // still holding the same number.
    setZone(comboZone(), false);
    message("Great.....This is Combo Style ");
    pointsAnim(true);
    co_await engine::seconds(3.0f);

    pointsAnim(false);
    if (auto* a = GaugeImage.get()) a->setBool("ColorChangeGauge", true);
    setGaugeFraction(2);
    auto* gui = fighting::BattleGUI::instance();
    if (gui) {
        engine::setActive(gui->pointsArrow, false);
        engine::setActive(gui->staminaArrow, true);
    }
    message("Use Stamina Very Carefully ");
    co_await engine::seconds(4.0f);

    message("You Can't Attack With Combo Without Stamina ");
    co_await engine::seconds(3.0f);

    if (auto* a = GaugeImage.get()) a->setBool("ColorChangeGauge", false);
    if ((gui = fighting::BattleGUI::instance())) engine::setActive(gui->staminaArrow, false);
    message("Now You Complete your Training ");
    co_await engine::seconds(4.0f);

    message("Let's Start the fight  ");
    co_await engine::seconds(2.0f);

    message("Good Luck  ");
    co_await engine::seconds(1.0f);

    for (int z : kAttackZones) setZone(z, true);
    OpponentStart();
    engine().service<fighting::Framework>().resumeTimer();
    message(" ");
    // Not cleared as in the other lessons, so tools can tell a completed training from a pause
    // between lessons.
    running_ = "finished";
    // No wait follows, so the last line still runs in this same step although the object is
    // already inactive.
    gameObject().setActive(false);
    engine::setActive(StaminaMsgBg, false);
}

// ---------------------------------------------------------------------------
// Fields for scripts

void TutorialManager::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    // Wraps a getter so that each read searches the current world afresh. Nothing is bound to one
    // instance, and a field reads "none" when no training component exists.
    auto field = [&](const std::string& name, std::function<engine::InspectedValue(TutorialManager&)> get) {
        in.add("TutorialManager." + name, [get] {
            // Also once the training has bowed out (its object inactive).
            TutorialManager* t = nullptr;
            for (const auto& root : engine::Engine::current().world().roots())
                if ((t = root->getComponentInChildren<TutorialManager>(true))) break;
            return t ? get(*t) : Inspector::of("none");
        });
    };
    field("CurrentButtonName", [](auto& t) { return Inspector::of(t.CurrentButtonName); });
    field("GlobalNumer", [](auto& t) { return Inspector::of(t.GlobalNumer); });
    field("iArrow", [](auto& t) { return Inspector::of(t.iArrow); });
    field("MoveCheck", [](auto& t) { return Inspector::of(t.MoveCheck); });
    field("active", [](auto& t) { return Inspector::of(t.gameObject().activeInHierarchy()); });
    field("routine", [](auto& t) { return Inspector::of(t.runningRoutine()); });
    field("opponentCPU", [](auto& t) { return Inspector::of(t.engine().template service<fighting::Framework>().isCPU(2)); });
    // Reads as four digits in the order forward, backward, up, down: after forward and up it is
    // "1010".
    field("CheckArrowNumber", [](auto& t) {
        std::string s;
        for (int v : t.CheckArrowNumber) s += std::to_string(v);
        return Inspector::of(s);
    });
    field("StaminaMsgBg", [](auto& t) {
        return Inspector::of(t.StaminaMsgBg && t.StaminaMsgBg->activeSelf() ? "shown" : "hidden");
    });
    // The controls as the training leaves them: "enabled/shown" per zone.
    for (int zone : {0, 1, 2, 3, 11, 12, 13, 14, 15, 16}) {
        // A control caught in the middle of a blink reads "on/hidden".
        field("zone" + std::to_string(zone), [zone](auto& t) {
            auto* c = t.controls();
            if (!c) return Inspector::of("none");
            return Inspector::of(std::string(c->isZoneEnabled(zone) ? "on" : "off") + "/" +
                                 (c->isZoneShown(zone) ? "shown" : "hidden"));
        });
    }
    field("stick0", [](auto& t) {
        auto* c = t.controls();
        if (!c) return Inspector::of("none");
        return Inspector::of(std::string(c->isStickEnabled(0) ? "on" : "off") + "/" + (c->isStickShown(0) ? "shown" : "hidden"));
    });
}
