// The battle's interface and the after-battle screen.
#include <cmath>

#include "content/SoundEffects.h"
#include "content/UiKit.h"
#include "fight/ComboManager.h"
#include "training/TutorialManager.h"
#include "fight/DefaultVersusModeAfterBattleScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleGUI.h"
#include "platform/fighting/Framework.h"
#include "platform/fighting/Screens.h"
#include "platform/fighting/TouchLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/World.h"

namespace content {

void buildInGameEffects(engine::GameObject& hud);

using namespace kit;

namespace {

constexpr glm::vec4 kBarBack{0.05f, 0.05f, 0.07f, 0.85f};
constexpr glm::vec4 kLag{0.85f, 0.12f, 0.10f, 1.0f};

// One side's bars at the top of the screen; player 2's mirror player 1's.
// Each side stretches from its screen edge to the timer, so on a wide window
// the bars grow outwards with the edges instead of bunching in the middle;
// the gauge and the name keep to the outer edge, the rounds won to the inner.
engine::GameObject& sideBars(engine::GameObject& hud, fighting::BattleGUI& gui, int p) {
    const auto i = static_cast<std::size_t>(p);
    const bool left = p == 0;
    constexpr float kEdge = 50.0f, kTimerGap = 70.0f;  // from the screen edge / the centre
    auto& side = hud.world().create(left ? "Side1" : "Side2", &hud);
    auto& rt = side.addComponent<ui::RectTransform>();
    rt.anchorMin = {left ? 0.0f : 0.5f, 1.0f};
    rt.anchorMax = {left ? 0.5f : 1.0f, 1.0f};
    rt.pivot = {0.5f, 1.0f};
    rt.sizeDelta = {-(kEdge + kTimerGap), 100.0f};
    rt.anchoredPosition = {(left ? 1.0f : -1.0f) * (kEdge - kTimerGap) * 0.5f, 0.0f};
    const float outer = left ? 0.0f : 1.0f, inner = 1.0f - outer;
    const float out = left ? 1.0f : -1.0f;  // towards the middle, from the outer edge

    // The life bar spans its side, less an inset.
    const auto across = [](engine::GameObject& o, float inset) -> engine::GameObject& {
        auto* r = o.getComponent<ui::RectTransform>();
        r->anchorMin = {0.0f, 1.0f};
        r->anchorMax = {1.0f, 1.0f};
        r->sizeDelta.x = -inset;
        return o;
    };
    const Box lifeBox{{0.5f, 1.0f}, {0, -52}, {0, 28}};
    across(panel(side, left ? "LifeFrame1" : "LifeFrame2", {{0.5f, 1.0f}, {0, -52}, {0, 38}}, kBarBack, 6), 0);
    auto& lag = *across(image(side, left ? "LifeLag1" : "LifeLag2", lifeBox, kLag).gameObject(), 12).getComponent<ui::Image>();
    lag.fillFromRight = !left;
    auto& bar = *across(image(side, left ? "LifeBar1" : "LifeBar2", lifeBox).gameObject(), 12).getComponent<ui::Image>();
    bar.fillFromRight = !left;
    gui.lifeLag[i] = lag.ref<ui::Image>();
    gui.lifeBars[i] = bar.ref<ui::Image>();
    gui.lifeBarAnimators[i] = bar.gameObject().addComponent<animation::Animator>().ref<animation::Animator>();

    panel(side, left ? "GaugeFrame1" : "GaugeFrame2", {{outer, 1.0f}, {out * 170.0f, -86}, {340, 18}}, kBarBack, 4);
    auto& gauge = image(side, left ? "GaugeMeter1" : "GaugeMeter2", {{outer, 1.0f}, {out * 170.0f, -86}, {332, 12}});
    gauge.fillFromRight = !left;
    gui.gaugeMeters[i] = gauge.ref<ui::Image>();
    gui.gaugeAnimators[i] = gauge.gameObject().addComponent<animation::Animator>().ref<animation::Animator>();

    const auto align = left ? ui::TextAlign::MiddleLeft : ui::TextAlign::MiddleRight;
    auto& name = text(side, left ? "Name1" : "Name2", {{outer, 1.0f}, {out * 10.0f, -18}, {500, 30}, {outer, 0.5f}}, "", 24,
                      kWhite, align, true);
    name.outline = true;
    gui.names[i] = name.ref<ui::Text>();
    auto& won = text(side, left ? "Won1" : "Won2", {{inner, 1.0f}, {-out * 50.0f, -86}, {80, 24}}, "", 20, kGold,
                     left ? ui::TextAlign::MiddleRight : ui::TextAlign::MiddleLeft);
    gui.wonRounds[i] = won.ref<ui::Text>();
    return side;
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

namespace {

// The training's dark strip shows only under a message: before the first
// lesson speaks (and between lessons) it would be an empty bar over the ring.
class MessageStrip : public engine::Component {
    IR_COMPONENT(MessageStrip)
public:
    engine::Ref<ui::Text> message;
    void update() override {
        auto* strip = getComponent<ui::Image>();
        const auto* t = message.get();
        if (!strip || !t) return;
        const bool said = t->text.find_first_not_of(" \n") != std::string::npos;
        if (strip->enabled() != said) strip->setEnabled(said);
    }
};

}  // namespace

void battleGUI(engine::GameObject& root) {
    root.setTag("HUD");
    canvas(root, 30);
    auto& gui = root.addComponent<fighting::BattleGUI>();
    auto& side1 = sideBars(root, gui, 0);
    auto& side2 = sideBars(root, gui, 1);
    panel(root, "TimerFrame", {{0.5f, 1.0f}, {0, -58}, {96, 72}}, kBarBack, 12);
    auto& timer = text(root, "Timer", {{0.5f, 1.0f}, {0, -58}, {96, 72}}, "99", 44, kWhite, ui::TextAlign::MiddleCenter, true);
    gui.timer = timer.ref<ui::Text>();
    auto& alert = text(root, "Alert", {{0.5f, 0.5f}, {0, 110}, {1000, 120}}, "", 84, kGold, ui::TextAlign::MiddleCenter, true);
    alert.outline = true;
    gui.alert = alert.ref<ui::Text>();
    // The training writes on a dark strip; every other bout hides it at once.
    // Below the pause button and the combo bar, over the fighters' heads.
    auto& strip = panel(root, "StaminaMsgBg", {{0.5f, 1.0f}, {0, -212}, {860, 56}}, {0.03f, 0.05f, 0.10f, 0.72f}, 16);
    auto& message = text(root, "TutorialMessage", {{0.5f, 1.0f}, {0, -212}, {840, 44}}, "", 30, kWhite);
    message.outline = true;
    gui.tutorialMessage = message.ref<ui::Text>();
    strip.addComponent<MessageStrip>().message = message.ref<ui::Text>();
    auto& training = rect(root, "Tutorial", {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    training.addComponent<TutorialManager>().StaminaMsgBg = strip.ref();
    // Under the opponent's life bar and under the player's gauge.
    gui.pointsArrow = upArrow(side2, "PointsArrow", {{0.5f, 1.0f}, {0, -104}, {44, 44}}).ref();
    gui.staminaArrow = upArrow(side1, "StaminaArrow", {{0.0f, 1.0f}, {170, -118}, {44, 44}}).ref();
    auto& pause = button(root, "Pause", {{0.5f, 1.0f}, {0, -128}, {96, 40}}, "II", "Framework", "pauseGame",
                         [&root] { root.world().engine().service<fighting::Framework>().pauseGame(true); }, kPanelLight, 24);
    pause.navigable = false;
    comboBar(root);
    buildSoundEffects(root);
    buildInGameEffects(root);
}

// A coin: a gold disc with a darker face and a bright rim.
void coinIcon(engine::GameObject& parent, const std::string& name, const Box& box) {
    auto& coin = rect(parent, name, box);
    const float s = box.size.x;
    image(coin, "Rim", {{0.5f, 0.5f}, {0, 0}, {s, s}}, {1.0f, 0.88f, 0.35f, 1.0f}).cornerRadius = s * 0.5f;
    image(coin, "Face", {{0.5f, 0.5f}, {0, 0}, {s * 0.78f, s * 0.78f}}, {0.86f, 0.60f, 0.10f, 1.0f}).cornerRadius = s * 0.39f;
    auto& mark = text(coin, "Mark", {{0.5f, 0.5f}, {0, 0}, {s, s}}, "C", s * 0.5f, {1.0f, 0.90f, 0.45f, 1.0f},
                      ui::TextAlign::MiddleCenter, true);
    mark.outline = true;
}

// A promoted game's icon: a bright tile with its name.
engine::GameObject& promoTile(engine::GameObject& parent, const std::string& name, glm::vec2 at, const std::string& title,
                              glm::vec4 color, const char* op, std::function<void()> call) {
    auto& b = button(parent, name, {{0, 0}, at, {104, 96}}, title, "DefaultVersusModeAfterBattleScreen", op,
                     std::move(call), color, 16);
    b.getComponent<ui::Image>()->cornerRadius = 22;
    b.gameObject().setActive(false);  // shown once the network answers
    return b.gameObject();
}

// Over the winner's outro: the result across the top, the opponent to come
// on the left, the coins (and a won level's stars) on the right, the ways on
// along the bottom.
void afterBattleScreen(engine::GameObject& root) {
    canvas(root, 90);
    fill(root, "Dim").addComponent<ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.3f};
    auto& screen = root.addComponent<DefaultVersusModeAfterBattleScreen>();
    screen.onLoadSound = root.world().engine().resources().load<audio::AudioClip>("Sounds/Cheer");
    screen.crossPromoPackages = {"com.ironring.kickboxchamp", "com.ironring.streetrumble"};
    constexpr const char* kClass = "DefaultVersusModeAfterBattleScreen";

    auto& ribbon = panel(root, "ResultRibbon", {{0.5f, 1.0f}, {0, -96}, {1180, 150}}, {0.04f, 0.05f, 0.09f, 0.82f}, 26);
    auto& headline = text(ribbon, "Instruction", {{0.5f, 0.5f}, {0, 20}, {1120, 96}}, "", DefaultVersusModeAfterBattleScreen::kInstructionSize, kGold,
                          ui::TextAlign::MiddleCenter, true);
    headline.outline = true;
    screen.instruction = headline.ref<ui::Text>();
    auto& score = text(ribbon, "Score", {{0.5f, 0.5f}, {0, -48}, {400, 36}}, "", 30, kWhite, ui::TextAlign::MiddleCenter, true);
    score.outline = true;
    screen.scoreText = score.ref<ui::Text>();

    // The opponent to come (or the one who won), hidden until it has a picture.
    auto& card = panel(root, "OpponentCard", {{0.0f, 0.5f}, {170, 0}, {270, 340}}, kPanel, 22);
    auto& caption = text(card, "Caption", {{0.5f, 1.0f}, {0, -28}, {250, 32}}, "NEXT OPPONENT", 22, kMuted,
                         ui::TextAlign::MiddleCenter, true);
    screen.opponentCaption = caption.ref<ui::Text>();
    panel(card, "PictureFrame", {{0.5f, 0.5f}, {0, -18}, {246, 246}}, {0.85f, 0.62f, 0.16f, 1.0f}, 18);
    auto& picture = image(card, "NextOpponent", {{0.5f, 0.5f}, {0, -18}, {236, 236}});
    picture.cornerRadius = 14;
    picture.preserveAspect = true;
    screen.NextOpponent = picture.ref<ui::Image>();
    screen.opponentCard = card.ref();
    card.setActive(false);

    // What the bout paid.
    auto& reward = panel(root, "RewardCard", {{1.0f, 0.5f}, {-170, 0}, {270, 340}}, kPanel, 22);
    text(reward, "Caption", {{0.5f, 1.0f}, {0, -28}, {250, 32}}, "COINS WON", 22, kMuted, ui::TextAlign::MiddleCenter, true);
    coinIcon(reward, "CoinIcon", {{0.5f, 1.0f}, {-70, -92}, {62, 62}});
    auto& coins = text(reward, "CoinLabel", {{0.5f, 1.0f}, {52, -92}, {140, 64}}, "0", 56, kGold, ui::TextAlign::MiddleLeft, true);
    coins.outline = true;
    screen.coinLabel = coins.ref<ui::Text>();
    auto& starsRow = rect(reward, "Stars", {{0.5f, 0.5f}, {0, -20}, {240, 70}});
    for (int i = 0; i < 3; ++i) {
        auto& star = text(starsRow, "Star" + std::to_string(i + 1), {{0.5f, 0.5f}, {(i - 1) * 74.0f, i == 1 ? 6.0f : 0.0f}, {70, 70}},
                          "\xE2\x98\x85", i == 1 ? 68.0f : 56.0f, kGold, ui::TextAlign::MiddleCenter, true);
        star.outline = true;
        screen.starIcons[static_cast<std::size_t>(i)] = star.ref<ui::Text>();
    }
    screen.starsRow = starsRow.ref();
    starsRow.setActive(false);
    button(reward, "FreeCoins", {{0.5f, 0.0f}, {0, 50}, {220, 60}}, "FREE COINS", kClass, "WatchVideoAdsClicked",
           [&screen] { screen.WatchVideoAdsClicked(); }, kGreen, 22);

    // The maker's other games, bottom left.
    button(root, "MoreGames", {{0.0f, 0.0f}, {132, 172}, {216, 40}}, "MORE GAMES", kClass, "moreGames",
           [&screen] { screen.moreGames(); }, kPanelLight, 18);
    screen.CrossPromo[0] = promoTile(root, "CrossPromo1", {78, 96}, "KICK\nCHAMP", {0.86f, 0.24f, 0.20f, 1.0f},
                                     "OnClickCrossPromo", [&screen] { screen.OnClickCrossPromo(); }).ref();
    screen.CrossPromo[1] = promoTile(root, "CrossPromo2", {190, 96}, "STREET\nRUMBLE", {0.22f, 0.46f, 0.90f, 1.0f},
                                     "OnClickCrossPromo2", [&screen] { screen.OnClickCrossPromo2(); }).ref();
    screen.replayButton = button(root, "Replay", {{1.0f, 0.0f}, {-110, 96}, {160, 56}}, "REPLAY", kClass,
                                 "viewLastRecording", [&screen] { screen.viewLastRecording(); }, kPanelLight, 20)
                              .gameObject()
                              .ref();

    // The ways on; the screen spaces the ones its mode shows.
    const auto action = [&](const char* name, const char* label, const char* op, void (DefaultVersusModeAfterBattleScreen::*fn)(),
                            glm::vec4 color) {
        return button(root, name, {{0.5f, 0.0f}, {0, 72}, {230, 76}}, label, kClass, op, [&screen, fn] { (screen.*fn)(); },
                      color, 28)
            .gameObject()
            .ref();
    };
    screen.repeatBattleButton = action("RepeatBattle", "REPEAT", "repeatBattle", &DefaultVersusModeAfterBattleScreen::repeatBattle, kBlue);
    screen.nextBattleButton = action("NextBattle", "NEXT", "nextBattle", &DefaultVersusModeAfterBattleScreen::nextBattle, kGreen);
    screen.mainMenuButton = action("MainMenu", "MAIN MENU", "goToMainMenu", &DefaultVersusModeAfterBattleScreen::goToMainMenu, kAccentDark);
}

}  // namespace

void registerBattleTemplates(engine::Resources& r) {
    r.addTemplate(fighting::Framework::kBattleGUI, battleGUI);
    r.addTemplate(fighting::Framework::kAfterBattleScreen, afterBattleScreen);
}

}  // namespace content
