#pragma once
// The fight bridge: the game's entry into its own logic and the one link
// between the menus and the fighting framework. It lives on the main camera of
// the bridge scene; one instance survives for the whole process.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/fighting/CharacterInfo.h"

namespace engine { class GameObject; class Inspector; }
struct DeveloperBout;
namespace fighting { class Framework; class CharacterSelectionScreen; class StageSelectionScreen; }

class BrawlixBridgeScript : public engine::Component {
    IR_COMPONENT(BrawlixBridgeScript)
public:
    enum class MenuState { MAIN_MENU = 0, VERSUS_MENU = 1, STAGE_MENU = 2, FIGHT_MENU = 3, MAP_MENU = 4, NONE = 5 };

    static MenuState state;
    static engine::Ref<BrawlixBridgeScript> bInstance;
    static BrawlixBridgeScript* instance() { return bInstance.get(); }

    int enemyIndex = 0;
    std::string enemyName;
    std::string enemyCountry;
    std::string Category;
    std::shared_ptr<fighting::CharacterInfo> character;
    glm::vec3 initCam{0.0f};
    std::string winnerName, looserName;
    engine::Ref<engine::GameObject> BrawlixBridge;
    engine::Ref<engine::GameObject> enemyPrefab;
    engine::Ref<engine::GameObject> HeaderMenu;
    float player1TotalLifePoints = 0, player2TotalLifePoints = 0, player1LifePoints = 0, player2LifePoints = 0;
    int player1WonRounds = 0, player2WonRounds = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void InstantiateBrawlixBridge();
    void mainMenuCalled();
    void setCameraToInitialPosition();
    void GoToKnockoutModeScreen();
    void GoToMapModeScreen();
    void enemyChangeIndexUp();
    void enemyChangeIndexDown();
    void InstantiateEnemy();
    void selectMyPlayer();
    void selectEnemy();
    void fightMenuCalled();
    void disableBrawlixBridge();
    void versusMenuCalled();
    void knockOutMenuCalled();

    // The framework reports the end of a game here.
    void onGameEnded(const fighting::CharacterInfo& winner, const fighting::CharacterInfo& loser);
    void onGameDrawn();

    // The character the player meets when the menus pick character `index`
    // from `list`: the stand-in when that character wears the same model as
    // the player's fighter `playerFighter`, else `index` itself.
    static constexpr int kStandInOpponent = 13;
    static int facedOpponent(const std::vector<std::shared_ptr<fighting::CharacterInfo>>& list, int index,
                             int playerFighter);

    static void resetRunState();
    static void registerFields(engine::Inspector& inspector);

private:
    fighting::Framework& framework() const;
    fighting::CharacterSelectionScreen* selectionScreen();
    fighting::StageSelectionScreen* stageScreen();
    void ensureHost();
    void replaceHost();
    void setHumanVersusComputer();
    void hookFramework();
    bool startDeveloperBout();
    void prepareModeBout(const DeveloperBout& bout);
    bool developerVersusMenuRequested() const;
    void openDeveloperVersusMenu();
    void openMenu(const std::string& path);
    engine::Routine resetCameraAfterSecond();

    bool developerBout_ = false;  // started from the command line
};

const char* menuStateName(BrawlixBridgeScript::MenuState s);
