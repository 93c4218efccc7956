// Menu navigation rules that scripts cannot set up: the menu manager's state
// when the menu scene starts, the home button's guard, and the mode panel.
#include <gtest/gtest.h>

#include "content/Game.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MainMenuListener.h"
#include "menus/MenuManager.h"
#include "menus/ModeSelection.h"
#include "menus/UserProfileData.h"
#include "menus/VersusMenuListener.h"
#include "fight/BrawlixBridgeScript.h"
#include "platform/ui/Widgets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "state/ControllerScript.h"
#include "state/GameConstants.h"

namespace {

// Drives a whole game in an in-memory engine, frame by frame, and checks how menus replace, cover
// and hand over to one another. Most tests begin with startWithProfile, then act through the
// listeners' Share pointers or set the static MenuManager::state and load the menu scene, which
// opens the menu that state asks for. That state has to be set before the load. Clicks that swap
// menus are followed by run, because the world needs some frames before the result can be looked
// up.
class MenuNavigation : public ::testing::Test {
protected:
    // The game has to be registered before start is called; tests may still write prefs between
    // the two, as the stored mute test does.
    MenuNavigation() : engine_(options()) {
        content::registerGame(engine_);
    }
    // Static, so the constructor's initializer can call it before engine_ exists.
    static engine::EngineOptions options() {
        return engine::EngineOptions::inMemory(5);
    }
    // Steps in fixed sixtieths of a second, and the cast drops any part of a frame: 4.5 seconds
    // gives 270 steps.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_.step(1.0f / 60);
    }
    // A profile exists, the bridge scene is up and the main menu is showing.
    void startWithProfile() {
        // A failed ASSERT in this helper leaves the helper only, not the calling test.
        engine_.prefs().setString("tempPlayerName", "Rocco");
        ASSERT_TRUE(engine_.start());
        run(4.5f);
        ASSERT_NE(engine_.world().findComponent<MainMenuListener>(), nullptr);
    }
    void loadMenuScene() {
        ControllerScript::LoadMainMenuScene();
        run(0.2f);
        ASSERT_EQ(engine_.scenes().activeName(), "MainMenuScene");
    }
    engine::Engine engine_;
};

TEST_F(MenuNavigation, HomeLoadsTheMenuSceneOnlyAwayFromTheMainMenu) {
    startWithProfile();
    auto* header = HeaderMenuListener::Share.get();
    ASSERT_NE(header, nullptr);
    // Both states count as being home already, so the click must start no load. The check comes
    // before any frame is stepped, so the guard has to act within the click itself.
    for (auto state : {MenuManager::MenuState::MAIN_MENU, MenuManager::MenuState::PLAYER_POSTCUSTOM_MENU}) {
        MenuManager::state = state;
        header->homeButtonClicked();
        EXPECT_FALSE(engine_.scenes().isLoading());
    }
    MenuManager::state = MenuManager::MenuState::VERSUS_MENU;
    header->homeButtonClicked();
    EXPECT_TRUE(engine_.scenes().isLoading());
    // The state is reset at the click, while the load is still running, so the new scene finds
    // MAIN_MENU when it starts.
    EXPECT_EQ(MenuManager::state, MenuManager::MenuState::MAIN_MENU);
    run(0.5f);
    EXPECT_EQ(engine_.scenes().activeName(), "MainMenuScene");
    EXPECT_EQ(engine_.world().findComponents<MainMenuListener>().size(), 1u);
    EXPECT_NE(HeaderMenuListener::Share.get(), nullptr);  // the header came along with the bridge
}

TEST_F(MenuNavigation, TheMenuSceneOpensTheMenuOfItsState) {
    startWithProfile();
    // With the old main menu destroyed, the one found after the load must have been opened since.
    engine_.world().destroy(engine_.world().findWithTag("MainMenu"));
    // This state has no menu of its own here: the main menu opens for it, and the manager stays,
    // unlike in the profile case at the end.
    MenuManager::state = MenuManager::MenuState::UNLOCK_CARD_MENU;
    loadMenuScene();
    EXPECT_NE(engine_.world().findComponent<MainMenuListener>(), nullptr);
    EXPECT_NE(engine_.world().findComponent<MenuManager>(), nullptr);

    MenuManager::state = MenuManager::MenuState::VERSUS_MENU;
    loadMenuScene();
    run(0.1f);
    auto* versus = engine_.world().findComponent<VersusMenuListener>();
    ASSERT_NE(versus, nullptr);
    // The listener may sit deeper in the menu, so its root is compared with the named object.
    EXPECT_EQ(versus->gameObject().root(), engine_.world().find("VersusMenu3d"));
    EXPECT_EQ(BrawlixBridgeScript::state, BrawlixBridgeScript::MenuState::VERSUS_MENU);
    // The header's back reaches the open versus menu: a plain versus bout goes
    // back to the main menu.
    HeaderMenuListener::Share->BackButton();
    run(0.1f);
    EXPECT_EQ(engine_.world().findComponent<VersusMenuListener>(), nullptr);
    EXPECT_NE(engine_.world().findComponent<MainMenuListener>(), nullptr);

    // With no stored name the profile menu opens and the manager's root goes.
    engine_.prefs().setString("playerName", "");
    // The state asks for the main menu, yet the missing name takes precedence.
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    loadMenuScene();
    EXPECT_NE(engine_.world().findComponent<UserProfileData>(), nullptr);
    EXPECT_EQ(engine_.world().findComponent<MenuManager>(), nullptr);
}

TEST_F(MenuNavigation, ThePlayersNameGoesOnThePlayersFighterOnly) {
    startWithProfile();
    const auto& characters = engine_.service<fighting::Framework>().config.characters;
    // Framework characters are indexed by the stored fighter number, here 14. Slot 0 is checked as
    // well, to show that the name isn't written over other fighters.
    EXPECT_EQ(characters[14]->characterName, "You");  // the stored name; "Rocco" was only the header's copy
    EXPECT_EQ(characters[0]->characterName, "Iron Mike");
}

TEST_F(MenuNavigation, TheMuteSwitchStopsAndRestartsTheMenuMusic) {
    startWithProfile();
    const auto& audio = engine_.service<audio::AudioSystem>();
    // isClipPlaying is asked by the clip's own name, so that is read from the loaded clip and not
    // taken from the resource path.
    const std::string music = engine_.resources().load<audio::AudioClip>("Music/Menu")->name();
    EXPECT_TRUE(audio.isClipPlaying(music));
    auto* menu = MainMenuListener::Share.get();
    // Setting the toggle runs its handler at once: the clip, the framework's music setting and the
    // stored flag are all checked without a frame between.
    menu->musicToggle->setIsOn(true);  // on means muted
    EXPECT_FALSE(audio.isClipPlaying(music));
    EXPECT_FALSE(engine_.service<fighting::Framework>().music());
    // The fallback is 1, so reading 0 proves that the mute was really written.
    EXPECT_EQ(engine_.prefs().getInt("soundEnabled", 1), 0);
    menu->musicToggle->setIsOn(false);
    EXPECT_TRUE(audio.isClipPlaying(music));
    EXPECT_EQ(engine_.prefs().getInt("soundEnabled", 1), 1);
}

TEST_F(MenuNavigation, AStoredMuteShowsOnTheSwitchAfterARestart) {
    // Must be stored before the start, since the menu takes its switch position and music from it
    // while opening. A new engine with this pref stands for the restarted game.
    engine_.prefs().setInt("soundEnabled", 0);
    startWithProfile();
    EXPECT_TRUE(MainMenuListener::Share->musicToggle->isOn());
    const std::string music = engine_.resources().load<audio::AudioClip>("Music/Menu")->name();
    EXPECT_FALSE(engine_.service<audio::AudioSystem>().isClipPlaying(music));
}

TEST_F(MenuNavigation, QuickMatchShowsOnlyTheQuickModePanel) {
    for (auto mode : {GameConstants::GameMode::QUICK_MATCH, GameConstants::GameMode::MAP}) {
        // The mode has to be set before instantiate, because the panels are checked straight
        // afterwards with no frame stepped.
        GameConstants::mode = mode;
        // Holds nothing until instantiate runs the template's builder, which fills it by
        // reference. The second pass registers the template again so that its builder fills that
        // pass's own array.
        engine::GameObject* panels[3];
        engine_.resources().addTemplate("Test/Modes", [&](engine::GameObject& root) {
            auto& m = root.addComponent<ModeSelection>();
            for (int i = 0; i < 3; ++i) panels[i] = &root.world().create("panel", &root);
            // The starting state is the opposite of what a quick match needs, so all three panels
            // must change there: hidden, shown, shown becomes shown, hidden, hidden. For MAP the
            // same start must come out unchanged.
            panels[0]->setActive(false);
            m.quickMode = panels[0]->ref();
            m.tournamentMode = panels[1]->ref();
            m.worldCupMode = panels[2]->ref();
        });
        engine_.world().instantiate("Test/Modes");
        const bool quick = mode == GameConstants::GameMode::QUICK_MATCH;
        EXPECT_EQ(panels[0]->activeSelf(), quick);
        EXPECT_EQ(panels[1]->activeSelf(), !quick);
        EXPECT_EQ(panels[2]->activeSelf(), !quick);
    }
}

TEST_F(MenuNavigation, TheHeadersProfileMenuCoversTheMainMenuAndHandsBackToOne) {
    startWithProfile();
    auto* header = HeaderMenuListener::Share.get();
    ASSERT_NE(header, nullptr);
    // Taken before the click, while the menu is still active. The pointer is good only until the
    // hand-over below, which destroys this menu.
    auto* first = MainMenuListener::Share.get();
    header->updateProfileButtonClicked();
    run(0.1f);
    // Beneath the profile menu the main menu is hidden: no buttons show through, no back key runs.
    EXPECT_FALSE(first->gameObject().activeInHierarchy());
    // findComponents passes over inactive objects: the menu still exists, as the line above shows,
    // but isn't found.
    EXPECT_TRUE(engine_.world().findComponents<MainMenuListener>().empty());
    ASSERT_NE(UserProfileData::Share.get(), nullptr);
    UserProfileData::Share->backButtonClicked();
    run(0.1f);
    EXPECT_EQ(engine_.world().findComponents<MainMenuListener>().size(), 1u);
    std::size_t mainMenus = 0;
    // Walks the objects themselves, since findComponents would miss a hidden menu left behind.
    // Such a leftover would make this count 2 while the check above still saw 1.
    engine_.world().forEachObject([&](engine::GameObject& o) { mainMenus += o.getComponent<MainMenuListener>() != nullptr; });
    EXPECT_EQ(mainMenus, 1u);  // the covered one went with the hand-over
    EXPECT_EQ(UserProfileData::Share.get(), nullptr);
}

TEST_F(MenuNavigation, EveryHeaderRefreshShowsTheStoredFighterAndName) {
    startWithProfile();
    auto* header = HeaderMenuListener::Share.get();
    ASSERT_NE(header, nullptr);
    // Neither this nor the name below touches the header. updateCoins must read both back from
    // storage, though its name speaks of coins only.
    GameConstants::saveCurrentPlayer(16);
    engine_.prefs().setString("playerName", "Kenzo");
    header->updateCoins();
    // Avatar numbers run 13 behind the stored fighter number: 16 - 13 = 3.
    EXPECT_EQ(header->PLayerAvatarNumber, 3);
    EXPECT_EQ(header->PlayerAvatar->sprite, engine_.resources().load<render::Texture>("CharacterAvatar/3"));
    EXPECT_EQ(header->playerName->text, "Kenzo");

    // A name typed on the main menu reaches the header at once.
    auto* menu = MainMenuListener::Share.get();
    ASSERT_NE(menu->playerName.get(), nullptr);
    menu->playerName->text = "Ryo";
    // Called directly with the field, as if typing had ended; the header is checked with no frame
    // in between.
    menu->LockInput(*menu->playerName);
    EXPECT_EQ(header->playerName->text, "Ryo");
}

TEST_F(MenuNavigation, EveryEndlessRunFightsWithTheFighterChosenNow) {
    startWithProfile();
    auto& fw = engine_.service<fighting::Framework>();
    // Two passes with different fighters: a choice kept from the first run would show up in the
    // second.
    for (int fighter : {15, 16}) {
        GameConstants::saveCurrentPlayer(fighter);
        ASSERT_NE(MainMenuListener::Share.get(), nullptr);
        // Share is looked up again in each pass, because the bout and the return may have replaced
        // the menu.
        MainMenuListener::Share->multiEnemiesButtonClicked();
        run(1.5f);
        ASSERT_NE(fw.controls(1), nullptr) << fighter;
        EXPECT_EQ(fw.controls(1)->character->characterName, fw.config.characters[static_cast<std::size_t>(fighter)]->characterName);
        // The opponent is character 1 in both passes, so only the player's side follows the
        // choice.
        EXPECT_EQ(fw.controls(2)->character->characterName, fw.config.characters[1]->characterName);
        // The next pass needs the main menu showing again, hence the half second after it.
        fw.goToMainMenu();
        run(0.5f);
    }
}

}  // namespace
