/*
 * Turns a click on a star into a chosen rating and leads on to the store page. The clicked
 * button's name gives the index, which decides the lit stars and reveals the OK button that waking
 * had hidden. The inspector fields look the dialog up in the world at every read, so they also
 * answer when none is open: -1 for the choice and 0 lit stars.
 */
#include "menus/GiveStarDialogManager.h"

#include "ads/AdConstants.h"
#include "menus/StarIndex.h"
#include "menus/StorePage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "state/ControllerScript.h"

namespace {
// Null for a missing star or one without children, so callers can skip it.
engine::GameObject* litPicture(engine::GameObject* star) {
    return star && !star->children().empty() ? star->children().front().get() : nullptr;
}
}  // namespace

void GiveStarDialogManager::awake() { engine::setActive(OkButton, false); }

void GiveStarDialogManager::starButtonClicked(engine::GameObject& button) {
    const auto index = menus::starIndexFromName(button.name());
    if (!index) {
        engine().log().warning("Rate us: star button \"" + button.name() + "\" is not named after its place");
        return;
    }
    starNumber = *index;
    // Every star is set again, not just the clicked one, so a lower second choice puts stars out:
    // index 4, then index 1, leaves only 0 and 1 lit.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (auto* lit = litPicture(stars[i].get())) lit->setActive(static_cast<int>(i) <= starNumber);
    engine::setActive(OkButton, true);
}

void GiveStarDialogManager::okClicked() { rateNowButtonClicked(); }

void GiveStarDialogManager::rateNowButtonClicked() {
    // Recorded only when the player really got to the store page.
    if (menus::openStorePage(engine(), AdConstants::packageName, "Rate us")) ControllerScript::userHasRatedApp();
    // Closes whether or not the store page opened.
    close();
}

void GiveStarDialogManager::exitButtonClicked() { close(); }

void GiveStarDialogManager::close() { world().destroy(gameObject().root()); }

void GiveStarDialogManager::registerFields(engine::Inspector& in) {
    in.add("GiveStarDialogManager.starNumber", [] {
        auto* d = engine::Engine::current().world().findComponent<GiveStarDialogManager>();
        return engine::Inspector::of(d ? d->starNumber : -1);
    });
    in.add("GiveStarDialogManager.litStars", [] {
        auto* d = engine::Engine::current().world().findComponent<GiveStarDialogManager>();
        int lit = 0;
        if (d)
            for (auto& s : d->stars)
                if (auto* p = litPicture(s.get()); p && p->activeSelf()) ++lit;
        return engine::Inspector::of(lit);
    });
}
