#pragma once
// The fighting framework's global configuration and actions, as an engine
// service. The game sets characters, the mode and computer control here,
// starts battles, and plugs its own rules into the hooks at the bottom; where
// it plugs nothing in, the framework's defaults apply.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/fighting/CharacterInfo.h"
#include "platform/fighting/Difficulty.h"
#include "platform/fighting/GameMode.h"

namespace engine { class Engine; class GameObject; class Inspector; }

namespace fighting {

class BattleController;
class CharacterSelectionScreen;
class ControlsScript;
class Screen;
class StageSelectionScreen;
struct HitReport;

struct Config {
    GameMode gameMode = GameMode::VersusMode;
    std::vector<std::shared_ptr<CharacterInfo>> characters;  // the full list
    std::shared_ptr<CharacterInfo> player1Character;
    std::shared_ptr<CharacterInfo> player2Character;
    std::array<bool, 2> cpuControl{false, true};
    Difficulty difficulty = Difficulty::Normal;         // the computer opponent's
    Difficulty autoplayDifficulty = Difficulty::Normal;  // player 1's, when the computer plays it
    int totalRounds = 3;
    float roundTime = 99.0f;
    float newRoundDelay = 2.5f;       // from a round's end to the next round
    float endGameDelay = 2.5f;        // from the deciding round's end to the game's end
    float afterBattleDelay = 0.0f;    // from the game's end to the fade into the after-battle screen
    float roundEndRetryDelay = 0.25f; // a round end waits this long, again and again, for fighters in the air
    float gameFadeDuration = 0.5f;
    float screenFadeDuration = 0.3f;
    // The camera the character-selection screen starts from: this far back
    // from the selection stage at (0, 3, -10), looking down by the rotation.
    float initialCameraDistance = 45.0f;
    float initialCameraRotation = 7.0f;
    float initialFieldOfView = 16.0f;
    bool selectionCursorWrap = true;  // a selection cursor leaving one edge comes in at the other
    bool music = true;
    bool soundFx = true;
    // The battle's own sounds at a round's start and end and at a knock-out;
    // a game that plays its own clears them.
    std::string roundBellSound = "Sounds/Bell";
    std::string knockOutSound = "Sounds/CryKO";
    bool canvasScaling = true;
};

class Framework {
public:
    explicit Framework(engine::Engine& engine) : engine_(engine) {}

    Config config;

    // Computer control can change at any moment, also mid-bout.
    void setCPU(int player, bool cpu) { if (player == 1 || player == 2) config.cpuControl[player - 1] = cpu; }
    bool isCPU(int player) const { return (player == 1 || player == 2) && config.cpuControl[player - 1]; }
    void setDifficulty(Difficulty d) { config.difficulty = d; }
    // The computer's level for a player it controls.
    Difficulty difficultyFor(int player) const { return player == 1 ? config.autoplayDifficulty : config.difficulty; }
    void setGameMode(GameMode m) { config.gameMode = m; }
    GameMode gameMode() const { return config.gameMode; }
    void setPlayer(int player, std::shared_ptr<CharacterInfo> c) {
        (player == 1 ? config.player1Character : config.player2Character) = std::move(c);
        ++choiceChanges_;
    }
    // Counts every change of the two choices, so a screen can tell whether
    // someone chose since it last looked.
    long long choiceChanges() const { return choiceChanges_; }
    std::shared_ptr<CharacterInfo> player(int p) const { return p == 1 ? config.player1Character : config.player2Character; }
    // The menus name the player's character entry after the player.
    void renameCharacter(int index, const std::string& name) {
        if (index >= 0 && index < static_cast<int>(config.characters.size()))
            config.characters[static_cast<std::size_t>(index)]->characterName = name;
    }
    // The versus mode's selectable characters: the whole list.
    std::vector<std::shared_ptr<CharacterInfo>> versusSelectableCharacters() const { return config.characters; }

    void setMusic(bool on);
    bool music() const { return config.music; }
    void setSoundFX(bool on) { config.soundFx = on; }
    bool soundFX() const { return config.soundFx; }
    void stopMusic();
    void setCanvasScaling(bool on) { config.canvasScaling = on; }

    // Screens. showScreen activates the screen's object (parents included)
    // and calls its OnShow; hideScreen calls OnHide. Shown screens are
    // stepped (DoFixedUpdate) at the physics rate on unscaled time.
    void showScreen(Screen& screen);
    void hideScreen(Screen& screen);
    // Creates the template and shows the first screen in it; returns the new
    // object, or none when the template is missing (the log says so).
    engine::GameObject* showScreenTemplate(const std::string& path);
    void screenShown(Screen& screen);  // from Screen::OnShow

    // Screens the framework shows when asked; each is a template the game
    // provides, created on top of the current scene.
    void showOptionsScreen();
    void showLoadingScreen();
    void showAfterBattleScreen();
    // The latest selection and stage screens (the game's host carries them).
    CharacterSelectionScreen* characterSelectionScreen() const;
    StageSelectionScreen* stageSelectionScreen() const;
    void registerSelectionScreen(CharacterSelectionScreen* screen);
    void registerStageScreen(StageSelectionScreen* screen);
    // Shows the character selection screen with both choices cleared.
    void showCharacterSelectionScreen();

    // The battle. startGame builds the "Game" object with "Player1" and
    // "Player2", the battle interface and the touch controls; startNewGame
    // does it again with the current settings (after the game removed the old
    // one). Both are ignored while a battle is live. In the multi-enemy mode
    // a new game continues the run: player 1 starts it with the life it had
    // left at the end of the previous one (before the game's own character
    // start, which may say otherwise).
    void startGame(float fadeDuration);
    void startNewGame();
    // While the loading screen is up: builds the battle interface and the
    // touch controls switched off and has the renderer get them ready, so
    // the battle's first frame only switches them on. They wake then, as
    // freshly built ones would.
    void prepareBattle();
    // Player 1's life carried into the next game of a multi-enemy run, if any.
    std::optional<float> carriedLife() const { return carryLife_ ? std::optional<float>(carriedLife_) : std::nullopt; }
    // The current round (1 on), 0 without a battle.
    int currentRound() const;
    bool gameStarted() const { return gameStarted_; }
    BattleController* battle() const;
    ControlsScript* controls(int player) const;
    // Pausing freezes the battle (the clock's freeze "Pause", see
    // engine::Time) and shows the pause screen; resuming lets go of that
    // freeze only, so a dialog that froze the bout keeps it frozen.
    static constexpr const char* kPauseFreeze = "Pause";
    void pauseGame(bool pause);
    bool isPaused() const { return paused_; }
    void pauseTimer();
    void resumeTimer();
    void lockInputs(bool locked);
    void lockMovements(bool locked);
    // Ends the live battle now with `winnerPlayer` (1 or 2) as the winner.
    void endGame(int winnerPlayer);

    // Extension points the game plugs its rules into. Players are 1 and 2.
    // The round is decided against `loser`; the default counts the round and
    // goes on or ends the game.
    std::function<void(BattleController&, int loser)> roundEndHandler;
    // A fighter enters the battle with full life unless this says otherwise.
    std::function<void(ControlsScript&)> characterStartHandler;
    // The game ended; the default fades out and shows the after-battle screen
    // (the main-menu action in the multi-enemy mode).
    std::function<void(BattleController&, int winner, int loser)> gameEndHandler;

    // Events for overlays and the game.
    std::function<void(int round)> onRoundBegins;
    std::function<void(ControlsScript& winner, ControlsScript& loser)> onRoundEnds;
    std::function<void(ControlsScript& winner, ControlsScript& loser)> onGameEnds;
    std::function<void()> onGameDrawn;  // the game ended with no winner
    std::function<void(int player, float life)> onLifeChanged;
    std::function<void(const HitReport&)> onHit;

    // Actions the framework's screens lead to; the game routes them.
    std::function<void()> onMainMenu;      // the framework's main-menu action
    std::function<void()> onNextBattle;    // the after-battle screen's next battle
    std::function<void()> onGameStart;     // the battle is about to begin

    void goToMainMenu();
    void goToNextBattle();
    void repeatBattle();  // the same bout again from its first round
    // The after-battle screen's other two ways on: both players choose again,
    // or the same fighters go through the stage selection.
    void goToCharacterSelection();
    void goToStageSelection();

    // "Battle.round", "Battle.player1.life" … for the automation driver.
    void registerFields(engine::Inspector& inspector);

    // Removes the battle, its interface, touch controls and screens.
    void tearDownBattle();

    // Called by the battle controller as it comes and goes.
    void attach(BattleController* battle);
    void detach(BattleController* battle);

    // Templates the framework builds its battle from.
    static constexpr const char* kBattleGUI = "Framework/BattleGUI";
    static constexpr const char* kTouchControls = "Framework/TouchControls";
    static constexpr const char* kPauseScreen = "Framework/PauseScreen";
    static constexpr const char* kAfterBattleScreen = "Framework/AfterBattleScreen";
    // The after-battle screen shown at a game's end; the game may name its own.
    std::string afterBattleScreen = kAfterBattleScreen;

private:
    engine::GameObject* ensureOverlay(engine::Ref<engine::GameObject>& slot, const char* path);

    struct ShownScreen {
        engine::Ref<Screen> screen;
        long long shownFrame;
    };
    friend class ScreenStepper;

    void beginBattle(float fadeDuration, bool continuingRun);

    engine::Engine& engine_;
    std::vector<ShownScreen> shownScreens_;
    long long choiceChanges_ = 0;
    bool carryLife_ = false;
    float carriedLife_ = 0.0f;
    engine::Ref<engine::GameObject> screenStepper_;
    engine::Ref<CharacterSelectionScreen> selectionScreen_;
    engine::Ref<StageSelectionScreen> stageScreen_;
    bool gameStarted_ = false;
    bool paused_ = false;
    engine::Ref<BattleController> battle_;
    engine::Ref<engine::GameObject> gui_;
    engine::Ref<engine::GameObject> touch_;
    engine::Ref<engine::GameObject> pauseScreen_;
    engine::Ref<engine::GameObject> afterBattle_;
};

}  // namespace fighting
