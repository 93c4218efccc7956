/*
 * Handles the two buttons of a plain rate menu. Both destroy the menu's root, and the rating is
 * recorded only if openStorePage returned true.
 */
#include "menus/RateUsMenuListener.h"

#include "ads/AdConstants.h"
#include "menus/StorePage.h"
#include "platform/engine/Engine.h"
#include "state/ControllerScript.h"

void RateUsMenuListener::RateNowButtonClicked() {
    if (menus::openStorePage(engine(), AdConstants::packageName, "Rate menu")) ControllerScript::userHasRatedApp();
    world().destroy(gameObject().root());
}

void RateUsMenuListener::LaterButtonClicked() { world().destroy(gameObject().root()); }
