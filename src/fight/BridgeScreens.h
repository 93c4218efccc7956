#pragma once
// Small components on the framework's screens that lead back into the game.
#include "platform/engine/Component.h"
#include "platform/fighting/Screens.h"

// The loading screen before a battle: its StartBattle starts the game with
// the framework's configured fade.
class LoadingBattleScreen : public fighting::LoadingScreen {
    IR_COMPONENT(LoadingBattleScreen)
};

class IntroScreen : public engine::Component {
    IR_COMPONENT(IntroScreen)
public:
    void GoToMainMenu();  // without a fade
};

class CreditsScreen : public engine::Component {
    IR_COMPONENT(CreditsScreen)
public:
    void GoToMainMenuScreen();
};

// Removes its own object as soon as it starts.
class DestroySelf : public engine::Component {
    IR_COMPONENT(DestroySelf)
public:
    void start() override;
};

// Removes its own object destroyTime seconds after it starts.
class DestroyScript : public engine::Component {
    IR_COMPONENT(DestroyScript)
public:
    float destroyTime = 0.5f;
    void start() override;
};

// The framework's options screen: closing it goes back to the main menu.
class OptionsScreen : public fighting::OptionsScreen {
    IR_COMPONENT(OptionsScreen)
public:
    void closeButtonClicked();
};
