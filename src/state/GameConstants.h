#pragma once
// The game's process-wide store: typed access to the saved profile and
// progress, the run-time state that screens hand to one another, and a few
// fixed tables. Every saved value is read from the preferences at the moment
// it is needed, so two readers never see different copies.
#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Ref.h"

namespace engine { class GameObject; class Prefs; class Inspector; }

class GameConstants {
public:
    enum class GameMode : std::int32_t {
        QUICK_MATCH = 0, MODE_1 = 1, MODE_2 = 2, MODE_3 = 3, MODE_4 = 4, MODE_5 = 5, MAP = 6,
    };

    // Run-time state (not saved).
    static std::int32_t MapLevelNo;
    static GameMode mode;
    static bool ArrowCheck;
    static bool isfirstTime;
    static engine::Ref<engine::GameObject> CFButtons;
    static std::int32_t MaximumLevelPlayed;
    static std::int32_t initialMaximumLevelPlayed;
    static std::int32_t unlockCombo;
    static std::int32_t KnockoutCombo;
    static bool ShowComboCard;
    static bool LevelUnlockButton;
    static bool CharacterUnlockButton;
    static bool PinUpButtonClick;
    static std::int32_t Totalwins;
    static bool PlayFirstTime;
    static std::int32_t enemyIndexUpdate;
    static float lifePointsUpdate;
    static std::int32_t mySelectedTeam;

    // Fixed tables.
    static const std::array<std::int32_t, 20> itemPrice;
    static const std::array<glm::vec4, 11> BeltColor;
    static constexpr std::int32_t ComboRange = 1;
    static constexpr bool isEveryPlayVideoSupported = false;

    // Saved profile and progress.
    static std::int32_t getCoins();
    static void updateCoins(std::int32_t coins);
    static std::string getPlayerName();
    static std::string getTempPlayerName();
    static std::int32_t getCurrentPlayer();
    static void saveCurrentPlayer(std::int32_t num);
    static void setBelt(std::int32_t beltNumber);
    static std::int32_t getBelt();
    static void loadMySelectedTeam();
    static void setHealth(std::int32_t playerNumber, std::int32_t health);
    static std::int32_t getHealth(std::int32_t playerNumber);
    static void setStamina(std::int32_t playerNumber, std::int32_t stamina);
    static std::int32_t getStamina(std::int32_t playerNumber);
    static void unlockItem(const std::string& key);
    static bool isItemUnlocked(const std::string& key);
    static void unlockItem2(const std::string& key, std::int32_t number);
    static bool isItemUnlocked2(const std::string& key, std::int32_t number);
    static std::int32_t getAddNumber(const std::string& key);
    static void unlockLimitedItems();

    // Keys and their defaults, shared with the screens that write them.
    static constexpr const char* kCoinsKey = "COINS_KEY";
    static constexpr const char* kPlayerNameKey = "playerName";
    static constexpr const char* kTempPlayerNameKey = "tempPlayerName";
    static constexpr std::int32_t kDefaultCoins = 200;
    static constexpr const char* kDefaultPlayerName = "You";
    static constexpr std::int32_t kFirstFighterIndex = 14;  // fighter n is character n + 13

    // Puts every run-time field back to its start-of-process value (a fresh
    // engine in the same process, as tests make).
    static void resetRunState();
    static void registerFields(engine::Inspector& inspector);

private:
    static engine::Prefs& prefs();
};

const char* gameModeName(GameConstants::GameMode mode);

// The knockout ladder position.
class BrawlixGameConstants {
public:
    static std::int32_t getKnockoutMatchNumber();
    static void setKnockoutMatchNumber(std::int32_t matchNo);
    static void registerFields(engine::Inspector& inspector);
};
