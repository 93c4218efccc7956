/*
 * Prepares a shrunken card with its picture and raises ShowComboCard, which OK lowers again. From
 * then on update watches for the unlock panel and, once it has been absent long enough, calls
 * openChest. That method is static and finds the chest and the card by tag, so it needs no pointer
 * to the alert.
 */
#include "menus/CardAlert.h"

#include <algorithm>

#include "menus/UnlockCharacterReward.h"
#include "modes/CareerProgress.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

namespace {
constexpr int kCards = 10;
}

std::string CardsAlert::cardPicture(int combosBefore, int currentLevel) {
    // From level 9 on the card levels name their card themselves.
    int n = combosBefore + 1;
    // The listed levels override the count: with 3 combos before, level 8 gives "Cards/4" but
    // level 12 gives "Cards/7". Levels between them, such as 10, keep the count.
    switch (currentLevel) {
        case 9: n = 6; break;
        case 12: n = 7; break;
        case 15: n = 8; break;
        case 18: n = 9; break;
        case 21: n = 10; break;
        default: break;
    }
    // With 10 combos before, n is 11 and comes down to 10.
    return "Cards/" + std::to_string(std::clamp(n, 1, kCards));  // never a card that does not exist
}

void CardsAlert::awake() {
    if (Card) Card->transform().localScale = glm::vec3(kCardStartScale);
    GameConstants::ShowComboCard = true;
    Value = GameConstants::unlockCombo + 1;
    if (Card)
        if (auto* picture = Card->getComponent<ui::Image>())
            picture->sprite = engine().resources().load<render::Texture>(
                cardPicture(GameConstants::unlockCombo, CareerProgress::currentLevelNumber()));
}

void CardsAlert::update() {
    if (UnlockRewardAfterMatch::Share) {
        // Starting over here means the half second is counted from the moment the panel is gone.
        alone_ = 0.0f;
        return;
    }
    // Once past the limit the timer stays there, so the chest is not opened again on each frame.
    if (alone_ >= kOpenAloneAfter) return;
    // Unscaled time keeps the wait running while the game is frozen.
    alone_ += engine().time().unscaledDeltaTime();
    if (alone_ >= kOpenAloneAfter) openChest(world());
}

void CardsAlert::openChest(engine::World& world) {
    // A missing object or animator is passed over, and one already in the wanted state is left
    // alone, so a repeated call does not restart its animation.
    const auto play = [&world](const char* tag, const char* state) {
        if (auto* o = world.findWithTag(tag))
            if (auto* animator = o->getComponent<animation::Animator>(); animator && animator->currentState() != state)
                animator->play(state);
    };
    play("MystryBox", "Chest Open");
    play("ComboCard", "Card");
}

void CardsAlert::okButtonClicked() {
    GameConstants::ShowComboCard = false;
    world().destroy(gameObject().root());
}

void CardsAlert::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    // The alert on screen, if any; it keeps no static of its own.
    auto alert = [] { return engine::Engine::current().world().findComponent<CardsAlert>(); };
    // The alert is looked up at each read, so the entry follows whichever one exists then.
    in.add("CardsAlert.Value", [alert] { return alert() ? Inspector::of(alert()->Value) : Inspector::of("none"); });
    in.add("CardsAlert.Card", [alert] {
        auto* a = alert();
        auto* picture = a && a->Card ? a->Card->getComponent<ui::Image>() : nullptr;
        return Inspector::of(picture && picture->sprite ? picture->sprite->name : std::string("none"));
    });
}
