#pragma once
// The framework's screens that the game derives from or drives directly.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/fighting/Framework.h"
#include "platform/ui/Widgets.h"

namespace fighting {

// Character selection: hands characters to players. Selecting index i gives
// the character at i to the first player without one (player 1, else 2).
class CharacterSelectionScreen : public engine::Component {
    IR_COMPONENT(CharacterSelectionScreen)
public:
    std::vector<std::shared_ptr<CharacterInfo>> selectableCharacters;
    int p1HoverIndex = 0;
    int p2HoverIndex = 0;
    bool closing = false;

    void awake() override;
    // Returns the player (1 or 2) that received the character, or 0.
    virtual int trySelectCharacter(int characterIndex);
    virtual void onCharacterSelected(int /*player*/, int /*index*/) {}
};

// Stage selection with a preset stage: confirming shows the loading screen.
class StageSelectionScreen : public engine::Component {
    IR_COMPONENT(StageSelectionScreen)
public:
    std::string stageName = "Training Room";
    void trySelectStage();
};

// The loading screen's start action.
class LoadingScreen : public engine::Component {
    IR_COMPONENT(LoadingScreen)
public:
    float delay = 0.5f;
    void start() override;
    virtual void StartBattle();
};

// The options screen's base: the framework's music and sound switches.
class OptionsScreen : public engine::Component {
    IR_COMPONENT(OptionsScreen)
public:
    engine::Ref<ui::Toggle> musicToggle, soundToggle;

    void start() override;  // the switches show the framework's settings
    void musicToggled(bool on);
    void soundToggled(bool on);
};

// The pause screen's base: its two actions.
class PauseScreen : public engine::Component {
    IR_COMPONENT(PauseScreen)
public:
    virtual void ResumeGame();
    virtual void GoToMainMenu();
};

// The after-battle screen's base: the result and the three ways on. Next
// battle and main menu fade the picture out first.
class AfterBattleScreen : public engine::Component {
    IR_COMPONENT(AfterBattleScreen)
public:
    engine::Ref<ui::Text> resultText;  // filled at start with the framework's own sentence
    engine::Ref<ui::Text> scoreText;   // rounds won, "2 - 1"
    engine::Ref<engine::GameObject> nextBattleButton;  // shown only in modes that have a next bout
    engine::Ref<engine::GameObject> repeatBattleButton, mainMenuButton;

    void start() override;
    virtual void repeatBattle();
    virtual void nextBattle();
    virtual void goToMainMenu();

protected:
    void leaveAfterFade(std::function<void()> action);
};

}  // namespace fighting
