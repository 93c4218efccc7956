/*
 * Redraws the battle's widgets from the live bout, frame by frame. refresh reads life, gauge,
 * names, won rounds and time straight from the bout, so those need no events; onHit adds just the
 * flash that refresh then lets fade. Alerts run on their own countdown, which refresh also steps.
 * A widget reference that is not filled is skipped, so a layout may leave some out.
 */
#include "platform/fighting/BattleGUI.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"

namespace fighting {

namespace {

engine::Ref<BattleGUI> current;

constexpr glm::vec4 kLifeFull{0.98f, 0.80f, 0.18f, 1.0f};
constexpr glm::vec4 kLifeLow{0.92f, 0.22f, 0.12f, 1.0f};
constexpr glm::vec4 kGaugeCharging{0.25f, 0.62f, 1.0f, 1.0f};
constexpr glm::vec4 kGaugeFull{0.55f, 1.0f, 0.95f, 1.0f};
constexpr float kLagSpeed = 0.45f;  // of a full bar per second

// Rounding up keeps "1" on show until the time has run out: 0.2 gives "1", and 0 or less gives
// "0".
std::string clock(float secondsLeft) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, secondsLeft))));
}

}  // namespace

BattleGUI* BattleGUI::instance() { return current.get(); }

void BattleGUI::awake() { current = ref<BattleGUI>(); }

void BattleGUI::onDestroy() {
    // Compared first, so destroying an old interface does not clear a newer one that has already
    // registered itself.
    if (current.get() == this) current.reset();
}

void BattleGUI::start() {
    if (pointsArrow) pointsArrow->setActive(false);
    if (staminaArrow) staminaArrow->setActive(false);
    refresh(0.0f);
}

// Unscaled time keeps alerts, flashes and blinking at their own pace when the game's time is
// slowed or stopped.
void BattleGUI::update() { refresh(engine().time().unscaledDeltaTime()); }

void BattleGUI::refresh(float dt) {
    pulse_ += dt;
    // Clears the text once, on the step that crosses zero. An alert shown with zero seconds does
    // not count down and stays until it is replaced or cleared. This runs before the battle check,
    // so alerts expire without a battle too.
    if (alertLeft_ > 0.0f && (alertLeft_ -= dt) <= 0.0f) clearAlert();
    auto* battle = engine().service<Framework>().battle();
    if (!battle) return;
    const Bout& bout = battle->bout();
    const float blink = 0.5f + 0.5f * std::sin(pulse_ * 12.0f);
    for (int p = 0; p < 2; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const Fighter& f = bout.fighter(p);
        const float life = f.life / f.stats.maxLife;
        if (auto* bar = lifeBars[i].get()) {
            bar->fillAmount = life;
            bar->color = life < 0.25f ? kLifeLow : kLifeFull;
            if (flash_[i] > 0.0f) bar->color = glm::mix(bar->color, glm::vec4(1.0f), flash_[i]);
            if (auto* a = lifeBarAnimators[i].get(); a && a->getBool("PointsAnim"))
                bar->color = glm::mix(bar->color, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f), blink);
        }
        // The trail waits while the flash lasts, about 0.2 seconds after a clean hit, then shrinks
        // towards the life. Being at least the life, it jumps up with a healed bar.
        if (auto* lag = lifeLag[i].get())
            lag->fillAmount = std::max(life, lag->fillAmount - kLagSpeed * dt * (flash_[i] > 0.0f ? 0.0f : 1.0f));
        flash_[i] = std::max(0.0f, flash_[i] - dt * 5.0f);
        if (auto* g = gaugeMeters[i].get()) {
            const float gauge = f.gauge / f.stats.maxGauge;
            g->fillAmount = gauge;
            g->color = gauge >= 1.0f ? glm::mix(kGaugeFull, glm::vec4(1.0f), blink * 0.6f) : kGaugeCharging;
            if (auto* a = gaugeAnimators[i].get(); a && a->getBool("ColorChangeGauge"))
                g->color = glm::mix(kGaugeCharging, glm::vec4(1.0f, 0.35f, 0.2f, 1.0f), blink);
        }
        if (auto* n = names[i].get())
            if (auto* c = battle->controls(p + 1); c && c->character) n->text = c->character->characterName;
        if (auto* w = wonRounds[i].get()) {
            std::string marks;
            for (int r = 0; r < f.wonRounds; ++r) marks += r ? " \u25CF" : "\u25CF";
            w->text = marks;
        }
    }
    if (auto* t = timer.get()) t->text = bout.settings().roundTime > 0.0f ? clock(bout.timeLeft()) : "\u221E";
}

void BattleGUI::showRound(int round) {
    auto* battle = engine().service<Framework>().battle();
    // Final means both sides are one win short: with 3 rounds, 3 / 2 is 1, so at 1-1. The check on
    // round keeps a one-round bout, where 0-0 would match, from being called final.
    const bool last = battle && battle->bout().fighter(0).wonRounds == battle->bout().settings().totalRounds / 2 &&
                      battle->bout().fighter(1).wonRounds == battle->bout().settings().totalRounds / 2 &&
                      round > 1;
    showAlert(last ? "FINAL ROUND" : "ROUND " + std::to_string(round), 1.4f);
}

void BattleGUI::showAlert(const std::string& text, float seconds) {
    if (auto* a = alert.get()) {
        a->text = text;
        a->gameObject().setActive(true);
    }
    alertLeft_ = seconds;
}

void BattleGUI::clearAlert() {
    alertLeft_ = 0.0f;
    if (auto* a = alert.get()) a->text.clear();
}

const std::string& BattleGUI::alertText() const {
    // Static, so the returned reference stays valid when there is no alert widget.
    static const std::string none;
    return alert ? alert->text : none;
}

void BattleGUI::setTutorialMessage(const std::string& text) {
    if (auto* t = tutorialMessage.get()) t->text = text;
}

void BattleGUI::onHit(const HitReport& hit) {
    // Sets the flash strength. At a loss of 5 per second a clean hit shows for 0.2 seconds and a
    // blocked one for 0.06.
    if (hit.defender == 0 || hit.defender == 1) flash_[static_cast<std::size_t>(hit.defender)] = hit.blocked ? 0.3f : 1.0f;
}

}  // namespace fighting
