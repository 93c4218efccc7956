#pragma once
// The framework's screens that the game derives from or drives directly.
// Each is a Screen (see Screen.h for when the framework shows, steps and
// hides them).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/fighting/Framework.h"
#include "platform/fighting/Screen.h"
#include "platform/ui/Widgets.h"

namespace fighting {

// Character selection: hands characters to players, player 1 first. Each
// player hovers a character (p1HoverIndex, p2HoverIndex) and confirms it;
// once both have one while the screen is shown, the framework goes on to the
// stage selection. Its silent use (selecting without showing it) is how the
// game fixes a bout's characters.
class CharacterSelectionScreen : public Screen {
    IR_COMPONENT(CharacterSelectionScreen)
public:
    std::vector<std::shared_ptr<CharacterInfo>> selectableCharacters;
    int p1HoverIndex = 0;
    int p2HoverIndex = 0;
    bool closing = false;  // on its way out: hovering no longer changes anything

    void awake() override;
    void onDestroy() override;

    // The player choosing now: 1 until player 1 has a character, then 2; 0 once both have one.
    int currentPlayer() const;
    int hoverIndex(int player) const { return player == 2 ? p2HoverIndex : p1HoverIndex; }
    virtual void SetHoverIndex(int player, int characterIndex);
    // Gives the character at `characterIndex` to the first player without
    // one (player 1, else 2); returns that player, or 0 when nobody received it.
    int TrySelectCharacter(int characterIndex);
    // Gives it to `player` unless that player already has a character.
    virtual void TrySelectCharacter(int characterIndex, int player);
    // Takes back the character of the player who chose last; with none
    // chosen, a shown screen leaves for the main menu.
    void TryDeselectCharacter();
    virtual void TryDeselectCharacter(int player);
    // The selection itself: stores the record, plays the select sound and the
    // character's own; both chosen on a shown screen: on to the stage.
    virtual void OnCharacterSelectionAllowed(int characterIndex, int player);

    // The earlier name, kept for callers of the silent selection.
    int trySelectCharacter(int characterIndex) { return TrySelectCharacter(characterIndex); }

protected:
    int selectableCount() const { return static_cast<int>(selectableCharacters.size()); }
};

// Stage selection with a preset stage: confirming shows the loading screen.
// Shown as a screen, it confirms the preset stage at once.
class StageSelectionScreen : public Screen {
    IR_COMPONENT(StageSelectionScreen)
public:
    std::string stageName = "Training Room";
    void awake() override;
    void onDestroy() override;
    void OnShow() override;
    void trySelectStage();
};

// The loading screen's start action.
class LoadingScreen : public Screen {
    IR_COMPONENT(LoadingScreen)
public:
    float delay = 0.5f;
    void start() override;
    virtual void StartBattle();
};

// The options screen's base: the framework's music and sound switches.
class OptionsScreen : public Screen {
    IR_COMPONENT(OptionsScreen)
public:
    engine::Ref<ui::Toggle> musicToggle, soundToggle;

    void start() override;  // the switches show the framework's settings
    void musicToggled(bool on);
    void soundToggled(bool on);
};

// The pause screen's base: its two actions.
class PauseScreen : public Screen {
    IR_COMPONENT(PauseScreen)
public:
    virtual void ResumeGame();
    virtual void GoToMainMenu();
};

// The after-battle screen's base: the result and the ways on. Next battle
// and main menu fade the picture out first.
class AfterBattleScreen : public Screen {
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
    // Both players choose again on the character selection screen.
    virtual void goToCharacterSelection();
    // The same fighters on the stage selection.
    virtual void goToStageSelection();

protected:
    void leaveAfterFade(std::function<void()> action);
};

}  // namespace fighting
