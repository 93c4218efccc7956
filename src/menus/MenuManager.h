#pragma once
// Which menu opens when the menu scene starts.
#include "platform/engine/Component.h"

namespace engine { class Inspector; }

class MenuManager : public engine::Component {
    IR_COMPONENT(MenuManager)
public:
    enum class MenuState {
        MAIN_MENU = 0, LANGUAGE_MENU = 1, PLAYER_CUSTOM_MENU = 2, PLAYER_GYM_MENU = 3, PLAYER_POSTCUSTOM_MENU = 4,
        INSUFFICIENT_COIN_MENU = 5, MAP_MENU = 6, FIGHT_MENU = 7, TOURNAMENT_MENU = 8, SUDDEN_DEATH_MENU = 9,
        VERSUS_MENU = 10, CUSTOMIZE_MENU = 11, WORLDCUP_MENU = 12, SELECTION_MENU = 13, WCKNOCKOUTS = 14,
        CAREER_MENU = 15, UNLOCK_CARD_MENU = 16,
    };
    enum class SubMenuState { VERSUS = 0, MAIN_MENU = 1, CUSTOM_PLAYER = 2, POST_CUSTOM = 3, STORE = 4, GYM = 5 };

    static MenuState state;
    static SubMenuState subState;

    void awake() override;

    // Opens the main menu, or the profile menu when no name is stored; true
    // when it opened the profile menu.
    static bool openMainOrProfile(engine::World& world);
    // The profile menu: the preloaded template when the music controller has one.
    static engine::GameObject* openProfileMenu(engine::World& world);

    static void resetRunState() { state = MenuState::MAIN_MENU; subState = SubMenuState::MAIN_MENU; }
    static void registerFields(engine::Inspector& inspector);
};

const char* menuStateName(MenuManager::MenuState s);
