#include "platform/fighting/Framework.h"

#include "platform/engine/Engine.h"

namespace fighting {

const char* gameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::None: return "None";
        case GameMode::TrainingRoom: return "TrainingRoom";
        case GameMode::VersusMode: return "VersusMode";
        case GameMode::StoryMode: return "StoryMode";
        case GameMode::KnockoutMode: return "KnockoutMode";
        case GameMode::MapMode: return "MapMode";
        case GameMode::NetworkGame: return "NetworkGame";
        case GameMode::MultiEnemyMode: return "MultiEnemyMode";
    }
    return "Unknown";
}

void Framework::showOptionsScreen() { engine_.world().instantiate("Framework/OptionsScreen"); }

void Framework::showLoadingScreen() {
    engine_.log().info("Fighting framework: loading the battle");
    engine_.world().instantiate("Framework/LoadingScreen");
}

void Framework::startGame(float fadeDuration) {
    gameStarted_ = true;
    engine_.log().info("Fighting framework: battle starts (fade " + std::to_string(fadeDuration) + " s, mode " +
                       gameModeName(config.gameMode) + ")");
    if (onGameStart) onGameStart();
}

}  // namespace fighting
