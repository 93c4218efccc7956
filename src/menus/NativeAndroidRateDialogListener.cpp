/*
 * Freezes the game under a named key while a star prompt is up, then routes the answer. A star
 * click stores the index, lights the row and enables the rate button; that button reads the index
 * later to decide whether to open the store. Both buttons end in close(), which lifts the freeze
 * and destroys the prompt's root object.
 */
#include "menus/NativeAndroidRateDialogListener.h"

#include "ads/AdConstants.h"
#include "analytics/AnalyticsManager.h"
#include "menus/StarIndex.h"
#include "menus/StorePage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "state/GameSettings.h"
#include "platform/ui/Widgets.h"

namespace {
void rateEvent(const char* status) {
    if (auto* analytics = AnalyticsManager::Instance()) analytics->miniEvents("Rate", status);
}
}  // namespace

void NativeAndroidRateDialogListener::awake() {
    engine().time().freeze(kFreeze);
    rateEvent("Shown");
    // Stays disabled until starsClicked accepts a star, so the starting index is not submitted as
    // a choice.
    if (rateButton) rateButton->interactable = false;
    if (title) title->text = "Enjoying " + engine().service<GameSettings>().productName;
}

// However the prompt goes (its buttons, or a scene change under it), the
// game runs again.
void NativeAndroidRateDialogListener::onDestroy() { engine().time().unfreeze(kFreeze); }

void NativeAndroidRateDialogListener::starsClicked(engine::GameObject& button) {
    const auto chosen = menus::starIndexFromName(button.name());
    if (!chosen) {
        engine().log().warning("Rate prompt: star button \"" + button.name() + "\" is not named after its place");
        return;
    }
    index = *chosen;
    // The chosen star is lit too: index 3 lights stars 0 to 3, four in all, and reaches
    // kStoreFromIndex.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->sprite = static_cast<int>(i) <= index ? activeStar : passiveStar;
    if (rateButton) rateButton->interactable = true;
    if (index >= kStoreFromIndex) {
        if (description) description->text = kStoreText;
        engine::setActive(finalPanel, true);
    }
}

void NativeAndroidRateDialogListener::rateInStoreClicked() {
    if (index >= kStoreFromIndex) {
        // Recorded only when the store page really opened.
        if (menus::openStorePage(engine(), AdConstants::packageName, "Rate prompt")) {
            rateEvent("Visited Store");
            AdConstants::userHasRatedApp();
        }
    }
    // Runs for low ratings and for a store page that did not open as well; neither records a
    // rating.
    close();
}

void NativeAndroidRateDialogListener::laterBtnClicked() { close(); }

void NativeAndroidRateDialogListener::close() {
    engine().time().unfreeze(kFreeze);
    world().destroy(gameObject().root());
}

void NativeAndroidRateDialogListener::registerFields(engine::Inspector& in) {
    // Looked up at each read, since a prompt may not exist then; index reports -1 in that case.
    auto prompt = [] { return engine::Engine::current().world().findComponent<NativeAndroidRateDialogListener>(); };
    in.add("NativeAndroidRateDialogListener.index", [prompt] {
        auto* p = prompt();
        return engine::Inspector::of(p ? p->index : -1);
    });
    in.add("NativeAndroidRateDialogListener.litStars", [prompt] {
        auto* p = prompt();
        int lit = 0;
        if (p)
            for (auto& s : p->stars)
                if (s && s->sprite && s->sprite == p->activeStar) ++lit;
        return engine::Inspector::of(lit);
    });
    in.add("NativeAndroidRateDialogListener.rateButtonInteractable", [prompt] {
        auto* p = prompt();
        return engine::Inspector::of(p && p->rateButton && p->rateButton->interactable);
    });
}
