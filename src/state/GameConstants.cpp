/*
 * Two kinds of data meet here and behave differently. The static fields live only as long as the
 * process and go back to their start values through resetRunState(), which leaves the preferences
 * alone. The saved values have no field: their getters ask the current engine's preferences and
 * supply a default when the key is absent. mySelectedTeam stands between the two, a run-time copy
 * that loadMySelectedTeam() fills from the preferences.
 */
#include "state/GameConstants.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"

// These start values are repeated in resetRunState(), and registerFields() lists the same fields;
// a new field belongs in all three places.
std::int32_t GameConstants::MapLevelNo = 0;
GameConstants::GameMode GameConstants::mode = GameConstants::GameMode::QUICK_MATCH;
bool GameConstants::ArrowCheck = false;
bool GameConstants::isfirstTime = true;
engine::Ref<engine::GameObject> GameConstants::CFButtons;
std::int32_t GameConstants::MaximumLevelPlayed = 0;
std::int32_t GameConstants::initialMaximumLevelPlayed = 0;
std::int32_t GameConstants::unlockCombo = 1;
std::int32_t GameConstants::KnockoutCombo = 1;
bool GameConstants::ShowComboCard = false;
bool GameConstants::LevelUnlockButton = false;
bool GameConstants::CharacterUnlockButton = false;
bool GameConstants::PinUpButtonClick = false;
std::int32_t GameConstants::Totalwins = 0;
bool GameConstants::PlayFirstTime = false;
std::int32_t GameConstants::enemyIndexUpdate = 0;
float GameConstants::lifePointsUpdate = 0.0f;
std::int32_t GameConstants::mySelectedTeam = 0;

// Entry 0 is free and the other nineteen cost 200 each, which equals the coins a new profile
// starts with.
const std::array<std::int32_t, 20> GameConstants::itemPrice = {
    0, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200};

// Red, green, blue and alpha from 0 to 1. Valid indexes are 0 to 10, and operator[] does not check
// them.
const std::array<glm::vec4, 11> GameConstants::BeltColor = {
    glm::vec4(1, 1, 1, 1),                // 0 white
    glm::vec4(1, 1, 1, 1),                // 1 white
    glm::vec4(1, 0.922f, 0.016f, 1),      // 2 yellow
    glm::vec4(0.956f, 0.419f, 0.101f, 1), // 3 orange
    glm::vec4(0.749f, 0, 1, 1),           // 4 purple
    glm::vec4(0, 0, 1, 1),                // 5 blue
    glm::vec4(0, 1, 1, 1),                // 6 cyan
    glm::vec4(1, 0, 0, 1),                // 7 red
    glm::vec4(0, 1, 0, 1),                // 8 green
    glm::vec4(0.886f, 0.18f, 0.07f, 1),   // 9 red-orange
    glm::vec4(0, 0, 0, 1),                // 10 black
};

// Fetched anew on every call and never kept, so the getters follow a new engine made in the same
// process.
engine::Prefs& GameConstants::prefs() { return engine::Engine::current().prefs(); }

std::int32_t GameConstants::getCoins() { return prefs().getInt(kCoinsKey, kDefaultCoins); }

// Replaces the balance rather than adding to it: the caller works out the new total, and a
// negative one is stored as given.
void GameConstants::updateCoins(std::int32_t coins) {
    prefs().setInt(kCoinsKey, coins);
    prefs().flush();
}

std::string GameConstants::getPlayerName() { return prefs().getString(kPlayerNameKey, kDefaultPlayerName); }
std::string GameConstants::getTempPlayerName() { return prefs().getString(kTempPlayerNameKey, ""); }
// The default 14 is the first fighter, by the rule that fighter n is character n + 13.
std::int32_t GameConstants::getCurrentPlayer() { return prefs().getInt("CurrentPlayer", kFirstFighterIndex); }
// Sets the value without a flush, unlike updateCoins().
void GameConstants::saveCurrentPlayer(std::int32_t num) { prefs().setInt("CurrentPlayer", num); }

void GameConstants::setBelt(std::int32_t beltNumber) {
    prefs().setInt("Belt", beltNumber);
    prefs().flush();
}

std::int32_t GameConstants::getBelt() { return prefs().getInt("Belt", 1); }
// Must be called before mySelectedTeam is read: until then the field is 0, while a profile with no
// saved team loads as 1. A later change to the preference shows only after another call.
void GameConstants::loadMySelectedTeam() { mySelectedTeam = prefs().getInt("mySelectedTeam", 1); }

// Each character has a key of its own, such as "Health14" for number 14. The number is neither
// checked nor clamped.
void GameConstants::setHealth(std::int32_t playerNumber, std::int32_t health) {
    prefs().setInt("Health" + std::to_string(playerNumber), health);
    prefs().flush();
}

std::int32_t GameConstants::getHealth(std::int32_t playerNumber) {
    // A character with nothing saved has 1600 health; getStamina() works the same way with 450.
    return prefs().getInt("Health" + std::to_string(playerNumber), 1600);
}

void GameConstants::setStamina(std::int32_t playerNumber, std::int32_t stamina) {
    prefs().setInt("Stamina" + std::to_string(playerNumber), stamina);
    prefs().flush();
}

std::int32_t GameConstants::getStamina(std::int32_t playerNumber) {
    return prefs().getInt("Stamina" + std::to_string(playerNumber), 450);
}

// The key goes into the preferences as it is, with no prefix, so it must not match another saved
// key such as "Belt".
void GameConstants::unlockItem(const std::string& key) {
    prefs().setInt(key, 1);
    prefs().flush();
}

bool GameConstants::isItemUnlocked(const std::string& key) { return prefs().getInt(key, 0) == 1; }

// Shares its keys with unlockItem() but stores a chosen number, and only the last one is kept.
// After storing 3, isItemUnlocked2() is true for 3 alone and isItemUnlocked() is false, since that
// one accepts only 1.
void GameConstants::unlockItem2(const std::string& key, std::int32_t number) {
    prefs().setInt(key, number);
    prefs().flush();
}

bool GameConstants::isItemUnlocked2(const std::string& key, std::int32_t number) {
    // A key that was never stored reads as 0, so asking for number 0 answers true.
    return prefs().getInt(key, 0) == number;
}

std::int32_t GameConstants::getAddNumber(const std::string& key) { return prefs().getInt(key, 0); }

// Can be called at every start, since repeating it stores the same 1 again. Number 14 is also the
// default of getCurrentPlayer().
void GameConstants::unlockLimitedItems() {
    unlockItem("Player1");
    unlockItem("Player14");
}

void GameConstants::resetRunState() {
    MapLevelNo = 0;
    mode = GameMode::QUICK_MATCH;
    ArrowCheck = false;
    isfirstTime = true;
    // Drops the reference to an object of the old engine's world.
    CFButtons.reset();
    MaximumLevelPlayed = 0;
    initialMaximumLevelPlayed = 0;
    unlockCombo = 1;
    KnockoutCombo = 1;
    ShowComboCard = false;
    LevelUnlockButton = false;
    CharacterUnlockButton = false;
    PinUpButtonClick = false;
    Totalwins = 0;
    PlayFirstTime = false;
    enemyIndexUpdate = 0;
    lifePointsUpdate = 0.0f;
    mySelectedTeam = 0;
}

const char* gameModeName(GameConstants::GameMode mode) {
    switch (mode) {
        case GameConstants::GameMode::QUICK_MATCH: return "QUICK_MATCH";
        case GameConstants::GameMode::MAP: return "MAP";
        // MODE_1 to MODE_5 share this name. The inspector passes the number along with it, so
        // MODE_3 appears as "MODE" with 3.
        default: return "MODE";
    }
}

// The getters capture nothing and read the statics when asked, so they show live values and stay
// valid after resetRunState(). The last five go through the preferences and therefore need a
// current engine.
void GameConstants::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    const std::string p = "GameConstants.";
    in.add(p + "MapLevelNo", [] { return Inspector::of(MapLevelNo); });
    in.add(p + "mode", [] { return Inspector::enumValue(gameModeName(mode), static_cast<int>(mode)); });
    in.add(p + "ArrowCheck", [] { return Inspector::of(ArrowCheck); });
    in.add(p + "isfirstTime", [] { return Inspector::of(isfirstTime); });
    // The reference can be empty, as it is at the start, so it is tested before its name is read.
    in.add(p + "CFButtons", [] { return Inspector::of(CFButtons ? CFButtons->name() : std::string("none")); });
    in.add(p + "MaximumLevelPlayed", [] { return Inspector::of(MaximumLevelPlayed); });
    in.add(p + "initialMaximumLevelPlayed", [] { return Inspector::of(initialMaximumLevelPlayed); });
    in.add(p + "unlockCombo", [] { return Inspector::of(unlockCombo); });
    in.add(p + "KnockoutCombo", [] { return Inspector::of(KnockoutCombo); });
    in.add(p + "ShowComboCard", [] { return Inspector::of(ShowComboCard); });
    in.add(p + "LevelUnlockButton", [] { return Inspector::of(LevelUnlockButton); });
    in.add(p + "CharacterUnlockButton", [] { return Inspector::of(CharacterUnlockButton); });
    in.add(p + "PinUpButtonClick", [] { return Inspector::of(PinUpButtonClick); });
    in.add(p + "Totalwins", [] { return Inspector::of(Totalwins); });
    in.add(p + "PlayFirstTime", [] { return Inspector::of(PlayFirstTime); });
    in.add(p + "enemyIndexUpdate", [] { return Inspector::of(enemyIndexUpdate); });
    in.add(p + "lifePointsUpdate", [] { return Inspector::of(lifePointsUpdate); });
    in.add(p + "mySelectedTeam", [] { return Inspector::of(mySelectedTeam); });
    in.add(p + "ComboRange", [] { return Inspector::of(ComboRange); });
    in.add(p + "isEveryPlayVideoSupported", [] { return Inspector::of(isEveryPlayVideoSupported); });
    in.add(p + "getCoins", [] { return Inspector::of(getCoins()); });
    in.add(p + "getPlayerName", [] { return Inspector::of(getPlayerName()); });
    in.add(p + "getTempPlayerName", [] { return Inspector::of(getTempPlayerName()); });
    in.add(p + "getCurrentPlayer", [] { return Inspector::of(getCurrentPlayer()); });
    in.add(p + "getBelt", [] { return Inspector::of(getBelt()); });
}

std::int32_t BrawlixGameConstants::getKnockoutMatchNumber() {
    // Reads 0 when no match number has been saved.
    return engine::Engine::current().prefs().getInt("Knockout#", 0);
}

// Stores the number as given and does not flush.
void BrawlixGameConstants::setKnockoutMatchNumber(std::int32_t matchNo) {
    engine::Engine::current().prefs().setInt("Knockout#", matchNo);
}

void BrawlixGameConstants::registerFields(engine::Inspector& in) {
    in.add("BrawlixGameConstants.getKnockoutMatchNumber",
           [] { return engine::Inspector::of(getKnockoutMatchNumber()); });
}
