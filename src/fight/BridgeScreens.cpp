/*
 * Hands the player back to the main menu through the framework, and removes objects at once or
 * after a delay.
 */
#include "fight/BridgeScreens.h"

#include "platform/engine/Engine.h"
#include "platform/fighting/Framework.h"

void IntroScreen::GoToMainMenu() { engine().service<fighting::Framework>().goToMainMenu(); }

void CreditsScreen::GoToMainMenuScreen() { engine().service<fighting::Framework>().goToMainMenu(); }

void DestroySelf::start() { world().destroy(&gameObject()); }

void DestroyScript::start() { world().destroy(&gameObject(), destroyTime); }

void OptionsScreen::closeButtonClicked() {
    auto& fw = engine().service<fighting::Framework>();
    fw.setCanvasScaling(true);
    fw.goToMainMenu();
    // The root goes, so the whole screen closes and not just the object holding this component.
    world().destroy(gameObject().root());
}
