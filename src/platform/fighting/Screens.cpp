#include "platform/fighting/Screens.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace fighting {

void CharacterSelectionScreen::awake() {
    if (selectableCharacters.empty())
        selectableCharacters = engine().service<Framework>().versusSelectableCharacters();
}

int CharacterSelectionScreen::trySelectCharacter(int index) {
    auto& fw = engine().service<Framework>();
    if (index < 0 || index >= static_cast<int>(selectableCharacters.size())) {
        engine().log().warning("Character selection: no character at index " + std::to_string(index));
        return 0;
    }
    const int player = !fw.player(1) ? 1 : (!fw.player(2) ? 2 : 0);
    if (player == 0) return 0;
    fw.setPlayer(player, selectableCharacters[static_cast<std::size_t>(index)]);
    (player == 1 ? p1HoverIndex : p2HoverIndex) = index;
    onCharacterSelected(player, index);
    return player;
}

void StageSelectionScreen::trySelectStage() {
    engine().log().info("Fighting framework: stage " + stageName + " confirmed");
    engine().service<Framework>().showLoadingScreen();
}

void LoadingScreen::start() {
    invoke("StartBattle", delay, [this] { StartBattle(); });
}

void LoadingScreen::StartBattle() {
    auto& fw = engine().service<Framework>();
    fw.startGame(fw.config.gameFadeDuration);
}

}  // namespace fighting
