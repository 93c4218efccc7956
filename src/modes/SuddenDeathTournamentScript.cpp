/*
 * Shows the knockout ladder and moves the player on from it. start reads the stored position,
 * gives the bridge the opponent to fight and fills the rungs; the buttons then lead to the next
 * bout's menus, the main menu or, at the top, an alert that offers a new run. nextButtonClicked
 * reads the position afresh rather than keeping a copy. The alert answers through a shared event,
 * so the listener's id is held from the offer until the confirmation or the ladder's destruction.
 */
#include "modes/SuddenDeathTournamentScript.h"

#include <cstdio>

#include "fight/BrawlixBridgeScript.h"
#include "menus/AlertDialogManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MenuManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/fighting/Framework.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

engine::Ref<SuddenDeathTournamentScript> SuddenDeathTournamentScript::Share;

namespace {

constexpr const char* kCardsMenu = "SubMenus/CardsMenu";
constexpr const char* kVersusMenu = "SubMenus/VersusMenu";

struct StatusLook {
    float size;
    glm::vec4 color;
};

StatusLook lookOf(SuddenDeathTournamentScript::Rung r) {
    switch (r) {
        case SuddenDeathTournamentScript::Rung::Beaten: return {25.0f, {1, 0, 0, 1}};
        case SuddenDeathTournamentScript::Rung::Next: return {20.0f, {0, 1, 0, 1}};
        case SuddenDeathTournamentScript::Rung::Locked: break;
    }
    return {18.0f, {1, 1, 1, 1}};
}

const char* statusOf(SuddenDeathTournamentScript::Rung r) {
    switch (r) {
        case SuddenDeathTournamentScript::Rung::Beaten: return SuddenDeathTournamentScript::kBeaten;
        case SuddenDeathTournamentScript::Rung::Next: return SuddenDeathTournamentScript::kNext;
        case SuddenDeathTournamentScript::Rung::Locked: break;
    }
    return SuddenDeathTournamentScript::kLocked;
}

void setLabelText(const engine::Ref<ui::Text>& label, const std::string& value) {
    if (label) label->text = value;
}

}  // namespace

// At position 3, rungs 0 to 2 are beaten, rung 3 is next and rung 4 upwards is locked.
SuddenDeathTournamentScript::Rung SuddenDeathTournamentScript::rungAt(int j, int k) {
    if (j < k) return Rung::Beaten;
    return j == k ? Rung::Next : Rung::Locked;
}

// With 8 rungs, position 8 gives the congratulations, 0 to 7 the call to fight on, and 9 or more
// the knocked-out text.
const char* SuddenDeathTournamentScript::messageFor(int k, int height) {
    if (k == height) return kAllKnockedOut;
    return k < height ? kKnockOutAll : kKnockedOut;
}

void SuddenDeathTournamentScript::awake() { Share = ref<SuddenDeathTournamentScript>(); }

void SuddenDeathTournamentScript::start() {
    int k = BrawlixGameConstants::getKnockoutMatchNumber();
    if (k < 0) {
        engine().log().warning("Knockout ladder: stored position " + std::to_string(k) + " read as 0");
        // A negative position would leave no rung marked as next and give the bridge an index
        // below 1. Only the local copy is corrected; the stored value stays.
        k = 0;
    }
    auto* bridge = BrawlixBridgeScript::instance();
    // Rung k belongs to character k + 1, the same offset opponentOnRung uses: position 0 means
    // character 1. The bridge gets this plain number, while the name on the rung goes through
    // facedOpponent.
    if (bridge) bridge->enemyIndex = k + 1;
    engine().log().info("Knockout ladder: next opponent is character " + std::to_string(k + 1));
    setLabelText(totalKOTeamsLabel, std::to_string(k));
    engine().service<fighting::Framework>().stopMusic();
    fillLadder(k);
    setLabelText(message, messageFor(k, height()));

    if (auto* controls = world().findWithTag("GameController")) {
        // The reference is stored before the controls are hidden, so they can still be reached
        // through it while inactive.
        GameConstants::CFButtons = controls->ref();
        controls->setActive(false);
    }
    if (bridge) engine::setActive(bridge->HeaderMenu, true);
    if (auto* header = HeaderMenuListener::Share.get()) {
        engine::setActive(header->Youtube, false);
        engine::setActive(header->back, true);
    }
}

void SuddenDeathTournamentScript::fillLadder(int k) {
    const int l = height();
    if (k > l) return;  // past the top: the rungs keep the template's texts
    const auto& characters = engine().service<fighting::Framework>().config.characters;
    for (int i = 0; i < l; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const int faced = opponentOnRung(i);
        // A name is set only where the template has a label and the roster has the character;
        // otherwise the template's text stays.
        if (slot < playerNames.size() && faced >= 0 && faced < static_cast<int>(characters.size()))
            setLabelText(playerNames[slot], characters[static_cast<std::size_t>(faced)]->characterName);
        // Ranks count down from the bottom: with 8 rungs, rung 0 shows 8 and rung 7 shows 1.
        if (slot < playerRank.size()) setLabelText(playerRank[slot], std::to_string(l - i));
    }
    // When k equals l no rung is next: every rung comes out beaten.
    for (int j = 0; j < l; ++j) showRung(j, rungAt(j, k));
}

int SuddenDeathTournamentScript::opponentOnRung(int i) const {
    const auto& characters = engine().service<fighting::Framework>().config.characters;
    return BrawlixBridgeScript::facedOpponent(characters, i + 1, GameConstants::getCurrentPlayer());
}

void SuddenDeathTournamentScript::showRung(int j, Rung shown) {
    const auto slot = static_cast<std::size_t>(j);
    if (slot < playerstatus.size() && playerstatus[slot]) {
        ui::Text& status = *playerstatus[slot];
        const StatusLook look = lookOf(shown);
        status.text = statusOf(shown);
        status.fontSize = look.size;
        status.color = look.color;
        // A null font stands for the default one; setting it each time clears a bloody font left
        // from an earlier showing.
        status.font = shown == Rung::Beaten ? bloodyFonts : nullptr;
    }
    // Runs even when the rung has no status text, and after the texts are set so the hook can
    // build on them.
    if (onRungShown) onRungShown(j, shown);
}

void SuddenDeathTournamentScript::nextButtonClicked() {
    const int k = BrawlixGameConstants::getKnockoutMatchNumber();
    if (k >= height()) {
        offerNewRun();
        return;
    }
    MenuManager::state = MenuManager::MenuState::UNLOCK_CARD_MENU;
    engine::GameObject* opened = world().instantiate(kCardsMenu);
    if (!opened) {
        engine().log().warning(std::string("Knockout ladder: no ") + kCardsMenu + ", going on to " + kVersusMenu);
        opened = world().instantiate(kVersusMenu);
    }
    if (!opened) {
        // Nothing to go on to: the player stays on the ladder rather than on an empty screen.
        engine().log().error(std::string("Knockout ladder: cannot open ") + kVersusMenu);
        return;
    }
    world().destroy(gameObject().root());
}

void SuddenDeathTournamentScript::offerNewRun() {
    // Drops a listener left from an earlier press, so one confirmation cannot reset the run twice.
    stopListening();
    confirmListener_ = AlertDialogManager::AlertDialogConfirmButtonClicked.addListener([this] { AlertDialogConfirmButtonClicked(); });
    // The alert's settings are static, so they are filled in before the dialog is created from its
    // template.
    AlertDialogManager::descriptionText = kPlayAgain;
    AlertDialogManager::enableCloseButton = true;
    AlertDialogManager::shouldShowCoinWidget = false;
    world().instantiate(AlertDialogManager::kTemplate);
}

void SuddenDeathTournamentScript::AlertDialogConfirmButtonClicked() {
    // A new run from the bottom of the ladder, started from the main menu.
    stopListening();
    BrawlixGameConstants::setKnockoutMatchNumber(0);
    if (auto* bridge = BrawlixBridgeScript::instance()) bridge->mainMenuCalled();
    world().destroy(gameObject().root());
}

void SuddenDeathTournamentScript::backButtonClicked() {
    BrawlixBridgeScript::state = BrawlixBridgeScript::MenuState::MAIN_MENU;
    world().instantiate("Menus/MainMenu");
    world().destroy(gameObject().root());
}

// A ladder that is gone must not answer a later alert's OK.
void SuddenDeathTournamentScript::onDestroy() { stopListening(); }

void SuddenDeathTournamentScript::stopListening() {
    // An id of 0 means no listener is registered, so a repeated call does nothing.
    if (confirmListener_ != 0) AlertDialogManager::AlertDialogConfirmButtonClicked.removeListener(confirmListener_);
    confirmListener_ = 0;
}

void SuddenDeathTournamentScript::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    const std::string p = "SuddenDeathTournamentScript.Share";
    in.add(p, [] { return Inspector::of(Share ? "SuddenDeathTournamentScript" : "none"); });
    // Each getter looks Share up when it is read, so the fields can be registered before a ladder
    // exists and give "none" without one. get is copied into the stored function because the
    // parameter ends with this call.
    auto field = [&](const std::string& name, std::function<engine::InspectedValue(SuddenDeathTournamentScript&)> get) {
        in.add(p + "." + name, [get] { return Share ? get(*Share) : Inspector::of("none"); });
    };
    auto textOf = [](const engine::Ref<ui::Text>& t) { return Inspector::of(t ? t->text : std::string("none")); };
    field("message", [textOf](auto& s) { return textOf(s.message); });
    field("totalKOTeamsLabel", [textOf](auto& s) { return textOf(s.totalKOTeamsLabel); });
    field("Players", [](auto& s) { return Inspector::of(s.height()); });
    // Registration has no ladder to measure, so it covers the fixed eight rungs; the helper below
    // gives null for a slot the ladder lacks.
    for (int i = 0; i < kLadderHeight; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const std::string n = std::to_string(i);
        auto at = [slot](const std::vector<engine::Ref<ui::Text>>& list) -> ui::Text* {
            return slot < list.size() ? list[slot].get() : nullptr;
        };
        field("playerNames." + n, [at](auto& s) { auto* t = at(s.playerNames); return Inspector::of(t ? t->text : "none"); });
        field("playerRank." + n, [at](auto& s) { auto* t = at(s.playerRank); return Inspector::of(t ? t->text : "none"); });
        field("playerstatus." + n, [at](auto& s) { auto* t = at(s.playerstatus); return Inspector::of(t ? t->text : "none"); });
        field("playerstatus." + n + ".fontSize", [at](auto& s) {
            auto* t = at(s.playerstatus);
            return t ? Inspector::of(t->fontSize) : Inspector::of("none");
        });
        field("playerstatus." + n + ".color", [at](auto& s) {
            auto* t = at(s.playerstatus);
            if (!t) return Inspector::of("none");
            char rgba[64];
            std::snprintf(rgba, sizeof rgba, "%g,%g,%g,%g", t->color.r, t->color.g, t->color.b, t->color.a);
            return Inspector::of(std::string(rgba));
        });
        field("playerstatus." + n + ".font", [at](auto& s) {
            auto* t = at(s.playerstatus);
            if (!t) return Inspector::of("none");
            return Inspector::of(!t->font ? "default" : t->font == s.bloodyFonts ? "bloodyFonts" : "other");
        });
    }
}
