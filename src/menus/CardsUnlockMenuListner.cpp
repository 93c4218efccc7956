/*
 * On opening, works out the combo count from the career level, stores it in GameConstants for use
 * elsewhere, and opens cards according to the game mode. That also sets ScrolValue, the position
 * fixedUpdate moves the view to before handing scrolling to the player. Both ways out create or
 * call up the next screen first and destroy this menu's root last.
 */
#include "menus/CardsUnlockMenuListner.h"

#include "ads/AdConstants.h"
#include "fight/BrawlixBridgeScript.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MenuManager.h"
#include "modes/CareerProgress.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/fighting/Framework.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

engine::Ref<CardsUnlockMenuListner> CardsUnlockMenuListner::Share;

namespace {
constexpr float kScrollPerCard = 0.1f;
constexpr float kScrollSlack = 0.0005f;
}  // namespace

// Levels 0 and 1 give 1 combo, 10 and 11 give 6, and 12 still gives 6; then 13 to 15 give 7, and
// 22 onwards gives 10. Negative levels are caught separately, since the division would take -4 to
// -1.
std::int32_t CardsUnlockMenuListner::combosForLevel(std::int32_t level) {
    // Two levels a card at first, then three levels a card, ten at most.
    if (level <= 11) return level < 0 ? 1 : level / 2 + 1;
    if (level <= 12) return 6;
    if (level <= 15) return 7;
    if (level <= 18) return 8;
    if (level <= 21) return 9;
    return 10;
}

void CardsUnlockMenuListner::awake() {
    Share = ref<CardsUnlockMenuListner>();
    engine::setActive(arrow, GameConstants::ArrowCheck);
    if (auto* header = HeaderMenuListener::Share.get()) {
        // The header's back leads out of this menu; the video button has no place here.
        engine::setActive(header->back, true);
        engine::setActive(header->Youtube, false);
    }

    // Set in every mode, and before the branch below, whose first loop runs up to it.
    GameConstants::unlockCombo = combosForLevel(CareerProgress::currentLevelNumber());
    const auto mode = engine().service<fighting::Framework>().gameMode();
    if (mode == fighting::GameMode::MapMode) {
        // At level 5 the count is 3: locks 0 to 2 go, their markers show, ScrolValue ends near 0.3
        // and a goes from 1 to 4.
        for (int k = 1; k <= GameConstants::unlockCombo; ++k) {
            unlockCard(k, true);
            ScrolValue += kScrollPerCard;
            ++a;
        }
    } else if (mode == fighting::GameMode::KnockoutMode) {
        // Knockout moves the view by one step however many cards it opens, and shows no markers.
        ScrolValue += kScrollPerCard;
        // Match number 0 already opens one card.
        GameConstants::KnockoutCombo = BrawlixGameConstants::getKnockoutMatchNumber() + 1;
        for (int k = 1; k <= GameConstants::KnockoutCombo; ++k) unlockCard(k, false);
    }
}

void CardsUnlockMenuListner::unlockCard(int k, bool claim) {
    // A ladder longer than the cards has nothing more to open.
    const auto i = static_cast<std::size_t>(k - 1);
    // Each list is checked against its own length, so they may differ in size or hold empty
    // entries.
    if (i < locks.size() && locks[i]) world().destroy(locks[i].get());
    if (claim && i < Claim.size()) engine::setActive(Claim[i], true);
}

void CardsUnlockMenuListner::fixedUpdate() {
    if (!Scroll || !scrolRect) return;
    ui::ScrollView& view = *scrolRect;
    const float x = view.horizontalNormalizedPosition();
    // The slack absorbs float rounding: ten additions of 0.1 come out slightly above 1, which a
    // view ending at 1 would never reach.
    if (x < ScrolValue - kScrollSlack) {
        // The constant part keeps the view moving even with a tiny time step. At a step of 0.02 s
        // it advances 0.011, so going from 0 to 0.3 takes 28 steps.
        view.setHorizontalNormalizedPosition(x + engine().time().fixedDeltaTime() * 0.5f + 0.001f);
    } else {
        Scroll = false;  // reached once: from now on the player scrolls
    }
}

void CardsUnlockMenuListner::nextMatchButtonClicked() {
    MenuManager::state = MenuManager::MenuState::VERSUS_MENU;
    // The cards are given up only once the versus menu exists.
    if (!world().instantiate("SubMenus/VersusMenu")) {
        engine().log().error("Cards menu: no versus menu to open; staying on the cards");
        return;
    }
    world().destroy(gameObject().root());
}

void CardsUnlockMenuListner::backButtonClicked() {
    auto* bridge = BrawlixBridgeScript::instance();
    if (bridge) {
        // The mode is read at the press, not remembered from awake.
        switch (engine().service<fighting::Framework>().gameMode()) {
            case fighting::GameMode::KnockoutMode: bridge->GoToKnockoutModeScreen(); break;
            case fighting::GameMode::MapMode: bridge->GoToMapModeScreen(); break;
            // Versus, and any mode without a screen of its own: the player is never left on nothing.
            default: bridge->mainMenuCalled(); break;
        }
    }
    world().destroy(gameObject().root());
}

void CardsUnlockMenuListner::moreGames() { engine().device().openUrl(AdConstants::developerAccountLink); }

void CardsUnlockMenuListner::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    const std::string p = "CardsUnlockMenuListner.Share";
    in.add(p, [] { return Inspector::of(Share ? "CardsUnlockMenuListner" : "none"); });
    auto field = [&](const std::string& name, std::function<engine::InspectedValue(CardsUnlockMenuListner&)> get) {
        in.add(p + "." + name, [get] {
            // Share is resolved at each read, so the entries can be registered before any menu
            // exists and give "none" without one.
            auto* m = Share.get();
            return m ? get(*m) : Inspector::of("none");
        });
    };
    field("ScrolValue", [](auto& m) { return Inspector::of(m.ScrolValue); });
    field("Scroll", [](auto& m) { return Inspector::of(m.Scroll); });
    field("a", [](auto& m) { return Inspector::of(m.a); });
    // A missing arrow also reads as "hidden".
    field("arrow", [](auto& m) { return Inspector::of(m.arrow && m.arrow->activeSelf() ? "shown" : "hidden"); });
    field("scrolRect", [](auto& m) {
        return m.scrolRect ? Inspector::of(m.scrolRect->horizontalNormalizedPosition()) : Inspector::of("none");
    });
    // How many locks are left and markers shown: what a player sees of the table.
    field("locks", [](auto& m) {
        int left = 0;
        // Testing isDestroyed as well as the ref keeps a lock that awake has already given up out
        // of the count.
        for (const auto& l : m.locks) left += l && !l->isDestroyed();
        return Inspector::of(left);
    });
    field("Claim", [](auto& m) {
        int shown = 0;
        for (const auto& c : m.Claim) shown += c && c->activeSelf();
        return Inspector::of(shown);
    });
}
