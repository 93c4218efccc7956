/*
 * Leads from choosing characters to the fight and out of it again, with the engine's Framework
 * service as the shared state: the screens read and write its players, settings and battle and
 * keep little themselves. Two chosen characters lead to the stage screen, or straight to loading
 * when none is registered. Loading prepares the battle and starts it after a delay. The
 * after-battle screen reads the bout's result and, except for a repeat, leaves through a fade. The
 * selection and stage screens register on awake and withdraw on destroy.
 */
#include "platform/fighting/Screens.h"

#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/FightCamera.h"
#include "platform/ui/RectTransform.h"

namespace fighting {

// ---- character selection ------------------------------------------------------

void CharacterSelectionScreen::awake() {
    // A list filled in beforehand is kept; only an empty one takes the framework's versus
    // characters.
    if (selectableCharacters.empty())
        selectableCharacters = engine().service<Framework>().versusSelectableCharacters();
    engine().service<Framework>().registerSelectionScreen(this);
}

void CharacterSelectionScreen::onDestroy() {
    Screen::onDestroy();
    auto& fw = engine().service<Framework>();
    // The slot is cleared only if it still holds this screen, so destroying an old screen cannot
    // unregister one that took its place.
    if (fw.characterSelectionScreen() == this) fw.registerSelectionScreen(nullptr);
}

int CharacterSelectionScreen::currentPlayer() const {
    auto& fw = engine().service<Framework>();
    return !fw.player(1) ? 1 : (!fw.player(2) ? 2 : 0);
}

void CharacterSelectionScreen::SetHoverIndex(int player, int characterIndex) {
    if (closing) return;
    (player == 2 ? p2HoverIndex : p1HoverIndex) = characterIndex;
}

int CharacterSelectionScreen::TrySelectCharacter(int characterIndex) {
    const int player = currentPlayer();
    if (player == 0) return 0;
    auto& fw = engine().service<Framework>();
    // This call returns nothing and may be overridden, so success is read back from the framework.
    // The player was empty before it, so having a character now means it was given; a bad index
    // leaves the player empty and yields 0.
    TrySelectCharacter(characterIndex, player);
    return fw.player(player) ? player : 0;
}

void CharacterSelectionScreen::TrySelectCharacter(int characterIndex, int player) {
    auto& fw = engine().service<Framework>();
    if ((player != 1 && player != 2) || fw.player(player)) return;
    // OnCharacterSelectionAllowed indexes the list without a check of its own, so the range has to
    // be settled here. An empty list refuses every index.
    if (characterIndex < 0 || characterIndex >= selectableCount()) {
        engine().log().warning("Character selection: no character at index " + std::to_string(characterIndex));
        return;
    }
    OnCharacterSelectionAllowed(characterIndex, player);
}

void CharacterSelectionScreen::OnCharacterSelectionAllowed(int characterIndex, int player) {
    auto& fw = engine().service<Framework>();
    const auto& record = selectableCharacters[static_cast<std::size_t>(characterIndex)];
    // Stored before the test for both players below, which has to see this choice as well.
    fw.setPlayer(player, record);
    (player == 1 ? p1HoverIndex : p2HoverIndex) = characterIndex;
    playSound(selectSound);
    if (record && !record->selectionSound.empty())
        playSound(engine().resources().load<audio::AudioClip>(record->selectionSound));
    // Both chosen on the shown screen: the framework's next screen.
    if (isShown() && fw.player(1) && fw.player(2)) {
        // Set before hiding, so that SetHoverIndex ignores whatever still arrives on the way out.
        // A silent selection does not get here, because the screen is not shown.
        closing = true;
        fw.hideScreen(*this);
        if (auto* stage = fw.stageSelectionScreen()) fw.showScreen(*stage);
        else fw.showLoadingScreen();
    }
}

void CharacterSelectionScreen::TryDeselectCharacter() {
    auto& fw = engine().service<Framework>();
    // Player 2 goes first because selection fills player 1 first. With both chosen, three calls in
    // a row take back player 2, then player 1, then leave for the main menu.
    if (fw.player(2)) return TryDeselectCharacter(2);
    if (fw.player(1)) return TryDeselectCharacter(1);
    if (isShown()) {
        fw.hideScreen(*this);
        fw.goToMainMenu();
    }
}

void CharacterSelectionScreen::TryDeselectCharacter(int player) {
    auto& fw = engine().service<Framework>();
    if ((player != 1 && player != 2) || !fw.player(player)) return;
    fw.setPlayer(player, nullptr);
    playSound(cancelSound);
}

// ---- stage, loading, options, pause -----------------------------------------

void StageSelectionScreen::awake() { engine().service<Framework>().registerStageScreen(this); }

void StageSelectionScreen::onDestroy() {
    Screen::onDestroy();
    auto& fw = engine().service<Framework>();
    if (fw.stageSelectionScreen() == this) fw.registerStageScreen(nullptr);
}

void StageSelectionScreen::OnShow() {
    Screen::OnShow();
    // One preset stage: nothing to choose.
    engine().service<Framework>().hideScreen(*this);
    // Comes after the hide, so the loading screen is the last thing shown.
    trySelectStage();
}

void StageSelectionScreen::trySelectStage() {
    engine().log().info("Fighting framework: stage " + stageName + " confirmed");
    engine().service<Framework>().showLoadingScreen();
}

void LoadingScreen::start() {
    engine().service<Framework>().prepareBattle();
    // Calls through the virtual StartBattle, so a subclass's version runs when the delay is over.
    // The battle is prepared before the wait begins.
    invoke("StartBattle", delay, [this] { StartBattle(); });
}

void LoadingScreen::StartBattle() {
    auto& fw = engine().service<Framework>();
    fw.startGame(fw.config.gameFadeDuration);
    // Destroys the screen's own object, so it stays the last step.
    world().destroy(&gameObject());
}

void OptionsScreen::start() {
    auto& fw = engine().service<Framework>();
    // Set without notifying, so that showing the current setting does not come back as a change
    // made by the player. An unassigned switch is skipped.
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
    // The pause is lifted first, so the framework does not head for the main menu with the bout
    // still paused.
    fw.pauseGame(false);
    fw.goToMainMenu();
}

// ---- after battle -------------------------------------------------------------

void AfterBattleScreen::start() {
    const GameMode mode = engine().service<Framework>().gameMode();
    const bool hasNext = mode == GameMode::MapMode || mode == GameMode::KnockoutMode;
    if (auto* next = nextBattleButton.get()) {
        next->setActive(hasNext);
        // Two buttons close ranks around the middle rather than leave a gap.
        constexpr float kCloseRanks = 130.0f;
        // Without a next battle, repeat moves to x = -130 and main menu to x = 130. With one, both
        // keep their laid-out places, as they do when no next button is assigned.
        for (auto [button, side] : {std::pair{repeatBattleButton.get(), -1.0f}, std::pair{mainMenuButton.get(), 1.0f}})
            if (auto* rt = button && !hasNext ? button->getComponent<ui::RectTransform>() : nullptr)
                rt->anchoredPosition.x = side * kCloseRanks;
    }
    // With no battle there is no result to read, and both texts keep what they had.
    auto* battle = engine().service<Framework>().battle();
    if (!battle) return;
    const Bout& bout = battle->bout();
    if (auto* text = resultText.get()) {
        // The bout counts fighters from 0 and controls() counts players from 1: winner 0 asks for
        // player 1, winner 1 for player 2, and a draw's -1 for player 0. No controls or no
        // character reads as a draw.
        auto* w = battle->controls(bout.winner() + 1);
        text->text = w && w->character ? w->character->characterName + " wins" : "A draw";
    }
    if (auto* score = scoreText.get())
        score->text = std::to_string(bout.fighter(0).wonRounds) + " - " + std::to_string(bout.fighter(1).wonRounds);
}

// Goes at once, without the fade the other ways out wait for.
void AfterBattleScreen::repeatBattle() { engine().service<Framework>().repeatBattle(); }

void AfterBattleScreen::nextBattle() {
    leaveAfterFade([this] { engine().service<Framework>().goToNextBattle(); });
}

void AfterBattleScreen::goToMainMenu() {
    leaveAfterFade([this] { engine().service<Framework>().goToMainMenu(); });
}

void AfterBattleScreen::goToCharacterSelection() {
    leaveAfterFade([this] { engine().service<Framework>().goToCharacterSelection(); });
}

void AfterBattleScreen::goToStageSelection() {
    leaveAfterFade([this] { engine().service<Framework>().goToStageSelection(); });
}

void AfterBattleScreen::leaveAfterFade(std::function<void()> action) {
    // Half of the configured duration: 1.0 s there gives a fade of 0.5 s here.
    const float fade = engine().service<Framework>().config.screenFadeDuration * 0.5f;
    if (auto* camera = FightCamera::instance()) camera->fadeOut(fade);
    // The action waits exactly as long as the fade, so the change happens once the picture is out.
    // Without a camera the wait stays the same.
    invoke("Leave", fade, std::move(action));
}

}  // namespace fighting
