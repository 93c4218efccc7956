#pragma once
// The fighting framework's global configuration and actions, as an engine
// service. The game sets characters, the mode and computer control here and
// plugs into the framework's screens through the hooks at the bottom.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fighting/CharacterInfo.h"
#include "platform/fighting/GameMode.h"

namespace engine { class Engine; class GameObject; }

namespace fighting {

struct Config {
    GameMode gameMode = GameMode::VersusMode;
    std::vector<std::shared_ptr<CharacterInfo>> characters;  // the full list
    std::shared_ptr<CharacterInfo> player1Character;
    std::shared_ptr<CharacterInfo> player2Character;
    std::array<bool, 2> cpuControl{false, true};
    int difficulty = 1;        // 0 very easy … 5 impossible
    int totalRounds = 3;
    float roundTime = 99.0f;
    float gameFadeDuration = 0.5f;
    float screenFadeDuration = 0.3f;
    bool music = true;
    bool soundFx = true;
    bool canvasScaling = true;
};

class Framework {
public:
    explicit Framework(engine::Engine& engine) : engine_(engine) {}

    Config config;

    void setCPU(int player, bool cpu) { if (player == 1 || player == 2) config.cpuControl[player - 1] = cpu; }
    bool isCPU(int player) const { return (player == 1 || player == 2) && config.cpuControl[player - 1]; }
    void setGameMode(GameMode m) { config.gameMode = m; }
    GameMode gameMode() const { return config.gameMode; }
    void setPlayer(int player, std::shared_ptr<CharacterInfo> c) { (player == 1 ? config.player1Character : config.player2Character) = std::move(c); }
    std::shared_ptr<CharacterInfo> player(int p) const { return p == 1 ? config.player1Character : config.player2Character; }
    // The menus name the player's character entry after the player.
    void renameCharacter(int index, const std::string& name) {
        if (index >= 0 && index < static_cast<int>(config.characters.size()))
            config.characters[static_cast<std::size_t>(index)]->characterName = name;
    }
    // The versus mode's selectable characters: the whole list.
    std::vector<std::shared_ptr<CharacterInfo>> versusSelectableCharacters() const { return config.characters; }

    void setMusic(bool on) { config.music = on; if (!on) stopMusic(); }
    bool music() const { return config.music; }
    void setSoundFX(bool on) { config.soundFx = on; }
    bool soundFX() const { return config.soundFx; }
    // The framework's own music belongs to its bouts; outside one there is none to stop.
    void stopMusic() {}
    void setCanvasScaling(bool on) { config.canvasScaling = on; }

    // Screens the framework shows when asked; each is a template the game
    // provides, created on top of the current scene.
    void showOptionsScreen();
    void showLoadingScreen();
    // Starts the bout from the loading screen (the bout itself is its own kit).
    void startGame(float fadeDuration);
    bool gameStarted() const { return gameStarted_; }

    // Hooks the game plugs in.
    std::function<void()> onMainMenu;      // the framework's main-menu action
    std::function<void()> onNextBattle;    // the after-battle screen's next battle
    std::function<void()> onGameStart;     // the battle is about to begin

    void goToMainMenu() { if (onMainMenu) onMainMenu(); }

private:
    engine::Engine& engine_;
    bool gameStarted_ = false;
};

}  // namespace fighting
