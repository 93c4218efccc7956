#include "platform/fighting/Screens.h"

#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/FightCamera.h"
#include "platform/ui/RectTransform.h"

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
    world().destroy(&gameObject());
}

void OptionsScreen::start() {
    auto& fw = engine().service<Framework>();
    if (auto* t = musicToggle.get()) t->setIsOnWithoutNotify(fw.music());
    if (auto* t = soundToggle.get()) t->setIsOnWithoutNotify(fw.soundFX());
}

void OptionsScreen::musicToggled(bool on) { engine().service<Framework>().setMusic(on); }

void OptionsScreen::soundToggled(bool on) { engine().service<Framework>().setSoundFX(on); }

void PauseScreen::ResumeGame() {
    auto& fw = engine().service<Framework>();
    fw.setCanvasScaling(true);
    fw.pauseGame(false);
}

void PauseScreen::GoToMainMenu() {
    auto& fw = engine().service<Framework>();
    fw.pauseGame(false);
    fw.goToMainMenu();
}

void AfterBattleScreen::start() {
    const GameMode mode = engine().service<Framework>().gameMode();
    const bool hasNext = mode == GameMode::MapMode || mode == GameMode::KnockoutMode;
    if (auto* next = nextBattleButton.get()) {
        next->setActive(hasNext);
        // Two buttons close ranks around the middle rather than leave a gap.
        constexpr float kCloseRanks = 130.0f;
        for (auto [button, side] : {std::pair{repeatBattleButton.get(), -1.0f}, std::pair{mainMenuButton.get(), 1.0f}})
            if (auto* rt = button && !hasNext ? button->getComponent<ui::RectTransform>() : nullptr)
                rt->anchoredPosition.x = side * kCloseRanks;
    }
    auto* battle = engine().service<Framework>().battle();
    if (!battle) return;
    const Bout& bout = battle->bout();
    if (auto* text = resultText.get()) {
        auto* w = battle->controls(bout.winner() + 1);
        text->text = w && w->character ? w->character->characterName + " wins" : "A draw";
    }
    if (auto* score = scoreText.get())
        score->text = std::to_string(bout.fighter(0).wonRounds) + " - " + std::to_string(bout.fighter(1).wonRounds);
}

void AfterBattleScreen::repeatBattle() { engine().service<Framework>().repeatBattle(); }

void AfterBattleScreen::nextBattle() {
    leaveAfterFade([this] { engine().service<Framework>().goToNextBattle(); });
}

void AfterBattleScreen::goToMainMenu() {
    leaveAfterFade([this] { engine().service<Framework>().goToMainMenu(); });
}

void AfterBattleScreen::leaveAfterFade(std::function<void()> action) {
    const float fade = engine().service<Framework>().config.screenFadeDuration * 0.5f;
    if (auto* camera = FightCamera::instance()) camera->fadeOut(fade);
    invoke("Leave", fade, std::move(action));
}

}  // namespace fighting
