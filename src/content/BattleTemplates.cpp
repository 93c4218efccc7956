// The battle's interface and the framework's pause and after-battle screens.
#include <cmath>

#include "content/UiKit.h"
#include "fight/ComboManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleGUI.h"
#include "platform/fighting/Framework.h"
#include "platform/fighting/Screens.h"
#include "platform/fighting/TouchLayout.h"

namespace content {

using namespace kit;

namespace {

constexpr glm::vec4 kBarBack{0.05f, 0.05f, 0.07f, 0.85f};
constexpr glm::vec4 kLag{0.85f, 0.12f, 0.10f, 1.0f};

// One side's bars at the top of the screen; player 2's mirror player 1's.
void sideBars(engine::GameObject& hud, fighting::BattleGUI& gui, int p) {
    const auto i = static_cast<std::size_t>(p);
    const float sign = p == 0 ? -1.0f : 1.0f;
    const glm::vec2 anchor{0.5f, 1.0f};
    const float x = sign * 330.0f;
    panel(hud, p == 0 ? "LifeFrame1" : "LifeFrame2", {anchor, {x, -52}, {520, 38}}, kBarBack, 6);
    auto& lag = image(hud, p == 0 ? "LifeLag1" : "LifeLag2", {anchor, {x, -52}, {508, 28}}, kLag);
    lag.fillFromRight = p == 1;
    auto& bar = image(hud, p == 0 ? "LifeBar1" : "LifeBar2", {anchor, {x, -52}, {508, 28}});
    bar.fillFromRight = p == 1;
    gui.lifeLag[i] = lag.ref<ui::Image>();
    gui.lifeBars[i] = bar.ref<ui::Image>();
    gui.lifeBarAnimators[i] = bar.gameObject().addComponent<animation::Animator>().ref<animation::Animator>();

    panel(hud, p == 0 ? "GaugeFrame1" : "GaugeFrame2", {anchor, {sign * 420.0f, -86}, {340, 18}}, kBarBack, 4);
    auto& gauge = image(hud, p == 0 ? "GaugeMeter1" : "GaugeMeter2", {anchor, {sign * 420.0f, -86}, {332, 12}});
    gauge.fillFromRight = p == 1;
    gui.gaugeMeters[i] = gauge.ref<ui::Image>();
    gui.gaugeAnimators[i] = gauge.gameObject().addComponent<animation::Animator>().ref<animation::Animator>();

    const auto align = p == 0 ? ui::TextAlign::MiddleLeft : ui::TextAlign::MiddleRight;
    auto& name = text(hud, p == 0 ? "Name1" : "Name2", {anchor, {sign * 330.0f, -18}, {500, 30}}, "", 24, kWhite, align, true);
    name.outline = true;
    gui.names[i] = name.ref<ui::Text>();
    auto& won = text(hud, p == 0 ? "Won1" : "Won2", {anchor, {sign * 120.0f, -86}, {80, 24}}, "", 20, kGold,
                     p == 0 ? ui::TextAlign::MiddleRight : ui::TextAlign::MiddleLeft);
    gui.wonRounds[i] = won.ref<ui::Text>();
}

// The lessons' arrows sit under the bars and point up at them.
engine::GameObject& upArrow(engine::GameObject& parent, const std::string& name, const Box& box) {
    auto& t = text(parent, name, box, "\xE2\x96\xB2", box.size.y, kGold);  // an up-pointing triangle
    t.outline = true;
    return t.gameObject();
}

// The combo bar over the combo button's spot: it fills with player 1's gauge
// and glows once the gauge is full, when a combo button shows below it.
class ComboBar : public engine::Component {
    IR_COMPONENT(ComboBar)
public:
    engine::Ref<ui::Slider> slider;
    engine::Ref<ui::Image> fill;
    engine::Ref<ui::Text> label;

    void lateUpdate() override {
        auto* combo = ComboManager::Share.get();
        auto* s = slider.get();
        if (!s) return;
        s->setValueWithoutNotify(combo ? combo->CurrentGauge : 0.0f);
        const bool full = s->value() >= 1.0f;
        pulse_ = full ? pulse_ + engine().time().unscaledDeltaTime() * 6.0f : 0.0f;
        const float glow = full ? 0.75f + 0.25f * std::sin(pulse_) : 0.0f;
        if (auto* f = fill.get()) {
            f->fillAmount = s->value();
            f->color = full ? glm::vec4(1.0f, 0.78f + 0.17f * glow, 0.15f + 0.35f * glow, 1.0f) : kComboFill;
        }
        if (auto* t = label.get()) t->color = full ? kGold : kMuted;
    }

    static constexpr glm::vec4 kComboFill{0.85f, 0.55f, 0.12f, 1.0f};

private:
    float pulse_ = 0.0f;
};

void comboBar(engine::GameObject& root) {
    // Bottom-right, just above where the touch controls put the combo button.
    const glm::vec2 at{-203, 566};
    auto& holder = rect(root, "ComboBar", {{1, 0}, at, {176, 40}});
    auto& bar = holder.addComponent<ComboBar>();
    auto& slider = holder.addComponent<ui::Slider>();
    slider.interactable = false;
    slider.setEnabled(false);  // a gauge, not a control: the fill below draws it
    bar.slider = slider.ref<ui::Slider>();
    panel(holder, "Frame", {{0.5f, 0.0f}, {0, 9}, {176, 18}}, kBarBack, 9);
    auto& fill = image(holder, "Fill", {{0.5f, 0.0f}, {0, 9}, {168, 10}}, ComboBar::kComboFill);
    fill.cornerRadius = 5;
    fill.fillAmount = 0.0f;
    bar.fill = fill.ref<ui::Image>();
    auto& label = text(holder, "Label", {{0.5f, 1.0f}, {0, -9}, {176, 20}}, "COMBO", 16, kMuted,
                       ui::TextAlign::MiddleCenter, true);
    label.outline = true;
    bar.label = label.ref<ui::Text>();

    auto& combo = root.addComponent<ComboManager>();
    combo.ComboSlider = slider.ref<ui::Slider>();
    combo.ComboButtons.resize(fighting::touchzone::kComboCount);
}

void battleGUI(engine::GameObject& root) {
    root.setTag("HUD");
    canvas(root, 30);
    auto& gui = root.addComponent<fighting::BattleGUI>();
    sideBars(root, gui, 0);
    sideBars(root, gui, 1);
    panel(root, "TimerFrame", {{0.5f, 1.0f}, {0, -58}, {96, 72}}, kBarBack, 12);
    auto& timer = text(root, "Timer", {{0.5f, 1.0f}, {0, -58}, {96, 72}}, "99", 44, kWhite, ui::TextAlign::MiddleCenter, true);
    gui.timer = timer.ref<ui::Text>();
    auto& alert = text(root, "Alert", {{0.5f, 0.5f}, {0, 110}, {1000, 120}}, "", 84, kGold, ui::TextAlign::MiddleCenter, true);
    alert.outline = true;
    gui.alert = alert.ref<ui::Text>();
    auto& message = text(root, "TutorialMessage", {{0.5f, 1.0f}, {0, -150}, {1000, 44}}, "", 30, kWhite);
    message.outline = true;
    gui.tutorialMessage = message.ref<ui::Text>();
    gui.pointsArrow = upArrow(root, "PointsArrow", {{0.5f, 1.0f}, {330, -104}, {44, 44}}).ref();
    gui.staminaArrow = upArrow(root, "StaminaArrow", {{0.5f, 1.0f}, {-420, -118}, {44, 44}}).ref();
    auto& pause = button(root, "Pause", {{0.5f, 1.0f}, {0, -128}, {96, 40}}, "II", "Framework", "pauseGame",
                         [&root] { root.world().engine().service<fighting::Framework>().pauseGame(true); }, kPanelLight, 24);
    pause.navigable = false;
    comboBar(root);
}

void pauseScreen(engine::GameObject& root) {
    canvas(root, 60);
    fill(root, "Dim").addComponent<ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};
    auto& screen = root.addComponent<fighting::PauseScreen>();
    auto& box = panel(root, "Panel", {{0.5f, 0.5f}, {0, 0}, {520, 360}}, {0.06f, 0.08f, 0.13f, 0.97f});
    text(box, "Title", {{0.5f, 1}, {0, -60}, {480, 60}}, "PAUSED", 44, kGold, ui::TextAlign::MiddleCenter, true);
    button(box, "Resume", {{0.5f, 0.5f}, {0, 10}, {300, 70}}, "RESUME", "PauseScreen", "ResumeGame",
           [&screen] { screen.ResumeGame(); }, kGreen, 30);
    button(box, "MainMenu", {{0.5f, 0.5f}, {0, -90}, {300, 70}}, "MAIN MENU", "PauseScreen", "GoToMainMenu",
           [&screen] { screen.GoToMainMenu(); }, kAccentDark, 28);
}

void afterBattleScreen(engine::GameObject& root) {
    canvas(root, 90);
    // A light dim: the winner's outro stays in view above the panel.
    fill(root, "Dim").addComponent<ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.3f};
    auto& screen = root.addComponent<fighting::AfterBattleScreen>();
    auto& headline = text(root, "Result", {{0.5f, 1.0f}, {0, -90}, {1100, 100}}, "", 72, kGold,
                          ui::TextAlign::MiddleCenter, true);
    headline.outline = true;
    screen.resultText = headline.ref<ui::Text>();
    auto& score = text(root, "Score", {{0.5f, 1.0f}, {0, -160}, {600, 50}}, "", 36, kWhite, ui::TextAlign::MiddleCenter, true);
    score.outline = true;
    screen.scoreText = score.ref<ui::Text>();
    auto& box = panel(root, "Panel", {{0.5f, 0.0f}, {0, 110}, {760, 170}});
    text(box, "Title", {{0.5f, 1}, {0, -34}, {700, 40}}, "BATTLE OVER", 26, kMuted, ui::TextAlign::MiddleCenter, true);
    screen.repeatBattleButton = button(box, "RepeatBattle", {{0.5f, 0}, {-240, 60}, {210, 70}}, "REMATCH",
                                       "AfterBattleScreen", "repeatBattle", [&screen] { screen.repeatBattle(); }, kBlue, 26)
                                    .gameObject()
                                    .ref();
    screen.nextBattleButton = button(box, "NextBattle", {{0.5f, 0}, {0, 60}, {210, 70}}, "NEXT", "AfterBattleScreen",
                                     "nextBattle", [&screen] { screen.nextBattle(); }, kGreen, 26)
                                  .gameObject()
                                  .ref();
    screen.mainMenuButton = button(box, "MainMenu", {{0.5f, 0}, {240, 60}, {210, 70}}, "MAIN MENU", "AfterBattleScreen",
                                   "goToMainMenu", [&screen] { screen.goToMainMenu(); }, kAccentDark, 26)
                                .gameObject()
                                .ref();
}

}  // namespace

void registerBattleTemplates(engine::Resources& r) {
    r.addTemplate(fighting::Framework::kBattleGUI, battleGUI);
    r.addTemplate(fighting::Framework::kPauseScreen, pauseScreen);
    r.addTemplate(fighting::Framework::kAfterBattleScreen, afterBattleScreen);
}

}  // namespace content
