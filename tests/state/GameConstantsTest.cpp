// The saved profile: defaults of a fresh install, unlock rules, flush points
// and the tables of teams.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "state/ControllerScript.h"
#include "state/GameConstants.h"
#include "support/QuietEngine.h"

namespace {

using testsupport::quiet;

// Checks the saved profile and the scene and team helpers through their static functions, which
// take no engine argument. Each test therefore creates its own Engine first, and what it writes to
// that engine's prefs or clock is what the static calls see. Most tests keep prefs in memory,
// while the flush test uses a real directory so that a second engine can read what the first one
// left.
TEST(GameConstants, FreshInstallReadsTheDefaults) {
    engine::Engine e(quiet(3));
    EXPECT_EQ(GameConstants::getCoins(), 200);
    EXPECT_EQ(GameConstants::getPlayerName(), "You");
    EXPECT_EQ(GameConstants::getTempPlayerName(), "");
    EXPECT_EQ(GameConstants::getCurrentPlayer(), 14);
    EXPECT_EQ(GameConstants::getBelt(), 1);
    GameConstants::loadMySelectedTeam();
    EXPECT_EQ(GameConstants::mySelectedTeam, 1);
    for (int fighter : {14, 20, 33}) {
        EXPECT_EQ(GameConstants::getHealth(fighter), 1600);
        EXPECT_EQ(GameConstants::getStamina(fighter), 450);
    }
    EXPECT_EQ(BrawlixGameConstants::getKnockoutMatchNumber(), 0);
    EXPECT_EQ(GameConstants::itemPrice[0], 0);
    EXPECT_EQ(GameConstants::itemPrice[19], 200);
    EXPECT_TRUE(ControllerScript::isSoundOn());
    EXPECT_FALSE(ControllerScript::hasUserRatedApp());
}

TEST(GameConstants, UnlockFlagsCompareExactly) {
    engine::Engine e(quiet(3));
    // Stores an explicit 0 first, so the unlock seen below must come from unlockLimitedItems and
    // not from a default.
    e.prefs().setInt("Player1", 0);
    GameConstants::unlockLimitedItems();
    EXPECT_TRUE(GameConstants::isItemUnlocked("Player1"));
    EXPECT_TRUE(GameConstants::isItemUnlocked("Player14"));
    // The stored value is 2, which isItemUnlocked rejects, so a flag is not unlocked merely by
    // being non-zero; isItemUnlocked2 matches it against the number passed in.
    GameConstants::unlockItem2("TotalAdds5", 2);
    EXPECT_FALSE(GameConstants::isItemUnlocked("TotalAdds5"));
    EXPECT_TRUE(GameConstants::isItemUnlocked2("TotalAdds5", 2));
    EXPECT_EQ(GameConstants::getAddNumber("TotalAdds5"), 2);
    // Stored values are returned as stored, without range checks.
    GameConstants::updateCoins(-5);
    EXPECT_EQ(GameConstants::getCoins(), -5);
    GameConstants::setHealth(14, 1800);
    // Reads the raw key to pin its format: the word Health followed directly by the fighter
    // number.
    EXPECT_EQ(e.prefs().getInt("Health14"), 1800);
}

TEST(GameConstants, ChoicesThatDoNotFlushSurviveANormalExitOnly) {
    // The process id keeps test runs in parallel processes out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("ironring-gc-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::EngineOptions o = quiet(3);
    // quiet() asks for in-memory prefs, which would leave nothing for the second engine to load.
    o.inMemoryPrefs = false;
    o.dataDir = dir;
    {
        engine::Engine e(o);
        GameConstants::saveCurrentPlayer(17);
        BrawlixGameConstants::setKnockoutMatchNumber(3);
        EXPECT_EQ(GameConstants::getCurrentPlayer(), 17);
        ControllerScript::toggleSoundOnOff(false);
    }  // normal exit flushes
    {
        // A fresh install would give 14, 0 and sound on, so 17, 3 and sound off can only have come
        // from disk.
        engine::Engine e(o);
        EXPECT_EQ(GameConstants::getCurrentPlayer(), 17);
        EXPECT_EQ(BrawlixGameConstants::getKnockoutMatchNumber(), 3);
        EXPECT_FALSE(ControllerScript::isSoundOn());
    }
    std::filesystem::remove_all(dir);
}

TEST(ControllerScript, TeamTables) {
    engine::Engine e(quiet(3));
    struct Case { int number; const char* name; };
    // Numbers start at 1, and 0, 31 and -3 give an empty name. The first element spells out Case
    // so that the list's element type can be deduced.
    for (const Case c : {Case{0, ""}, {31, ""}, {-3, ""}, {1, "USA"}, {3, "Japan"}, {17, "Italy"}, {30, "Nicaragua"}})
        EXPECT_EQ(ControllerScript::getTeamNameInt(c.number), c.name) << c.number;
    auto teams = ControllerScript::getArrayOfTeams();
    // Must stop the test on failure, since the lines below index up to 28.
    ASSERT_EQ(teams.size(), 29u);
    EXPECT_EQ(teams[2], "Germany");
    EXPECT_EQ(teams[28], "Indonesia");
    teams[0] = "Changed";
    EXPECT_EQ(ControllerScript::getArrayOfTeams()[0], "USA");  // a fresh copy each time
}

TEST(ControllerScript, SceneSwitchFromAPausedBoutRunsAtNormalSpeed) {
    engine::Engine e(quiet(3));
    e.scenes().add(ControllerScript::kFightScene, [](engine::World&) {});
    e.scenes().add(ControllerScript::kMenuScene, [](engine::World& w) { w.create("MenuRoot"); });
    e.resources().addTemplate("SubMenus/LoadingMenu", [](engine::GameObject&) {});
    ASSERT_TRUE(e.start());
    e.time().setTimeScale(0.0f);
    ControllerScript::LoadMainMenuScene();
    EXPECT_EQ(e.time().timeScale(), 1.0f);
    EXPECT_NE(e.world().find("LoadingMenu"), nullptr);  // the overlay covers the old scene
    for (int i = 0; i < engine::Scenes::kLoadFrames; ++i) e.step(1.0f / 60);
    EXPECT_EQ(e.scenes().activeName(), "MainMenuScene");
    EXPECT_EQ(e.world().find("LoadingMenu"), nullptr);
    // Shows that the new scene's builder ran, not just that the active name changed.
    EXPECT_NE(e.world().find("MenuRoot"), nullptr);
}

}  // namespace
