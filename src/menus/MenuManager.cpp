/*
 * Chooses the menu to open when its object wakes, going by a static state that other code sets
 * beforehand. The versus state has a menu of its own; the rest lead to the main menu, or to the
 * profile menu while no player name is stored.
 */
#include "menus/MenuManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "presentation/BackgroundMusicController.h"
#include "state/GameConstants.h"

// Static, so the value survives a scene change: the header's home button sets it just before
// loading the main menu scene.
MenuManager::MenuState MenuManager::state = MenuManager::MenuState::MAIN_MENU;
MenuManager::SubMenuState MenuManager::subState = MenuManager::SubMenuState::MAIN_MENU;

engine::GameObject* MenuManager::openProfileMenu(engine::World& world) {
    auto* music = BackgroundMusicController::instance();
    if (music && music->PlayerProfileMenu) return world.instantiate(music->PlayerProfileMenu.get());
    return world.instantiate("Menus/PlayerProfileMenu");
}

bool MenuManager::openMainOrProfile(engine::World& world) {
    if (!GameConstants::getPlayerName().empty()) {
        world.instantiate("Menus/MainMenu");
        return false;
    }
    openProfileMenu(world);
    return true;
}

void MenuManager::awake() {
    // Returning here keeps this object in the world, as opening the main menu does; it is
    // destroyed only when the profile menu was opened.
    if (state == MenuState::VERSUS_MENU) {
        world().instantiate("SubMenus/VersusMenu3d");
        return;
    }
    // Every other state, the two the game sets (main menu, card unlock) included.
    if (openMainOrProfile(world())) world().destroy(gameObject().root());
}

const char* menuStateName(MenuManager::MenuState s) {
    static const char* names[] = {"MAIN_MENU", "LANGUAGE_MENU", "PLAYER_CUSTOM_MENU", "PLAYER_GYM_MENU",
                                  "PLAYER_POSTCUSTOM_MENU", "INSUFFICIENT_COIN_MENU", "MAP_MENU", "FIGHT_MENU",
                                  "TOURNAMENT_MENU", "SUDDEN_DEATH_MENU", "VERSUS_MENU", "CUSTOMIZE_MENU",
                                  "WORLDCUP_MENU", "SELECTION_MENU", "WCKNOCKOUTS", "CAREER_MENU", "UNLOCK_CARD_MENU"};
    const int i = static_cast<int>(s);
    // The enum value is the index, so the names must keep the order of MenuState: MAP_MENU is 6
    // and reads names[6]. A new state needs a name at its place and a higher bound than 16, or it
    // shows as a question mark.
    return i >= 0 && i <= 16 ? names[i] : "?";
}

void MenuManager::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    in.add("MenuManager.state", [] { return Inspector::enumValue(menuStateName(state), static_cast<int>(state)); });
    in.add("MenuManager.subState", [] {
        // Indexed directly by value, so SubMenuState needs one name per entry in the same order:
        // STORE is 4 and reads names[4].
        static const char* names[] = {"VERSUS", "MAIN_MENU", "CUSTOM_PLAYER", "POST_CUSTOM", "STORE", "GYM"};
        return Inspector::enumValue(names[static_cast<int>(subState)], static_cast<int>(subState));
    });
}
