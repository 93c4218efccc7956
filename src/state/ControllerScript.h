#pragma once
// Scene switching behind the loading overlay, the team (country) tables, and
// two player settings: the sound switch and the "has rated the game" flag.
#include <cstdint>
#include <string>
#include <vector>

namespace engine { class Inspector; }

class ControllerScript {
public:
    static constexpr const char* kFightScene = "TrainingRoom";
    static constexpr const char* kMenuScene = "MainMenuScene";

    static std::int32_t team1;
    static std::int32_t team2;

    static void LoadGamePlayScene();
    static void LoadMainMenuScene();
    static std::vector<std::string> getArrayOfTeams();
    static std::string getTeamNameInt(std::int32_t teamNumber);
    static bool isSoundOn();
    static void toggleSoundOnOff(bool shouldSoundEnabled);
    static void userHasRatedApp();
    static bool hasUserRatedApp();

    static void resetRunState() { team1 = 0; team2 = 0; }
    static void registerFields(engine::Inspector& inspector);

private:
    static void loadScene(const char* name);
};
