// The game's character selection screen: the bridge's silent choices, the grid
// it shows with its cursors inside the buttons that hold a character, and the
// two ways it shows the hovered characters.
#include <gtest/gtest.h>

#include <vector>

#include "content/Game.h"
#include "fight/BrawlixBridgeScript.h"
#include "fight/DefaultCharacterSelectionScreen.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "platform/input/Input.h"
#include "platform/ui/Widgets.h"

namespace {

class CharacterSelection : public ::testing::Test {
protected:
    CharacterSelection() : engine_(engine::EngineOptions::inMemory(5)) {
        content::registerGame(engine_);
        engine_.prefs().setString("tempPlayerName", "Rocco");
        engine_.start();
        run(4.5f);
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_.step(1.0f / 60);
    }
    void press(SDL_Keycode key) {
        auto& in = engine_.service<input::Input>();
        in.keyDown(key);
        run(2.0f / 60);
        in.keyUp(key);
        run(2.0f / 60);
    }
    fighting::Framework& fw() { return engine_.service<fighting::Framework>(); }
    const std::shared_ptr<fighting::CharacterInfo>& character(int i) { return fw().config.characters[static_cast<std::size_t>(i)]; }
    DefaultCharacterSelectionScreen& screen() { return *DefaultCharacterSelectionScreen::Share; }
    // Shows the grid with only the first `count` characters to choose from.
    void showWith(int count) {
        auto all = fw().versusSelectableCharacters();
        screen().selectableCharacters.assign(all.begin(), all.begin() + count);
        fw().showCharacterSelectionScreen();
        run(0.1f);
    }
    static bool hidden(const engine::Ref<animation::Animator>& a) { return a->getBool("IsHidden"); }
    static bool selected(const engine::Ref<animation::Animator>& a) { return a->getBool("IsSelected"); }
    engine::Engine engine_;
};

TEST_F(CharacterSelection, AFreshHostGivesPlayerOneCharacterFiveUnlessSomeoneChoseFirst) {
    ASSERT_NE(DefaultCharacterSelectionScreen::Share.get(), nullptr);
    EXPECT_EQ(fw().player(1), character(5));
    EXPECT_EQ(fw().player(2), nullptr);

    // The bridge replaces the host and chooses through the new one in the same
    // frame: the new host's first frame must not undo that choice.
    auto& bridge = *BrawlixBridgeScript::instance();
    bridge.mainMenuCalled();
    fw().setPlayer(1, nullptr);
    fw().setPlayer(2, nullptr);
    bridge.selectMyPlayer();
    run(0.2f);
    EXPECT_EQ(fw().player(1), character(14));
    bridge.enemyIndex = 3;
    bridge.selectEnemy();
    run(0.2f);
    EXPECT_EQ(fw().player(1), character(14));
    EXPECT_EQ(fw().player(2), character(3));
    EXPECT_FALSE(screen().isShown());  // silent: nothing of the grid was shown
    EXPECT_FALSE(screen().view->activeInHierarchy());
}

TEST_F(CharacterSelection, ButtonsBeyondTheCharactersAreBlankAndTheCursorNeverReachesThem) {
    showWith(4);
    auto& s = screen();
    ASSERT_TRUE(s.isShown());
    ASSERT_GT(s.characters.size(), 4u);
    EXPECT_EQ(s.characterButtonsWhiteList.size(), 4u);
    EXPECT_EQ(s.p1HoverIndex, 0);
    EXPECT_EQ(s.p2HoverIndex, 3);  // 999 is the last character
    for (std::size_t i = 4; i < s.characters.size(); ++i) {
        auto* button = s.characters[i]->gameObject().getComponent<ui::Button>();
        EXPECT_TRUE(s.characters[i]->gameObject().activeSelf()) << i;
        EXPECT_EQ(s.characters[i]->sprite, s.noCharacterSprite) << i;
        EXPECT_TRUE(button == nullptr || !button->isInteractable()) << i;
    }

    // The arrows walk the row of four and wrap inside it; up and down find nothing else.
    std::vector<int> visited;
    for (int i = 0; i < 5; ++i) {
        press(SDLK_RIGHT);
        visited.push_back(s.p1HoverIndex);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 0, 1}));
    press(SDLK_DOWN);
    press(SDLK_UP);
    EXPECT_EQ(s.p1HoverIndex, 1);
    press(SDLK_LEFT);
    press(SDLK_LEFT);
    EXPECT_EQ(s.p1HoverIndex, 3);
    EXPECT_EQ(s.namePlayer1->text, character(3)->characterName);

    // Without a blank picture the extra buttons go.
    fw().hideScreen(s);
    s.noCharacterSprite = nullptr;
    showWith(4);
    EXPECT_FALSE(s.characters[4]->gameObject().activeSelf());
    EXPECT_TRUE(s.characters[3]->gameObject().activeSelf());
}

TEST_F(CharacterSelection, TheCursorFramesFollowTheHoverAndTheChoices) {
    showWith(6);
    auto& s = screen();
    struct Case { int p1, p2; bool choose1; bool p1Hidden, p2Hidden, bothHidden, p1Selected, bothSelected; };
    const Case cases[] = {
        {1, 4, false, false, false, true, false, false},
        {2, 2, false, true, true, false, false, false},  // one button: only the shared frame
        {2, 2, true, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        s.SetHoverIndex(1, c.p1);
        s.SetHoverIndex(2, c.p2);
        if (c.choose1) s.TrySelectCharacter(c.p1, 1);
        EXPECT_EQ(hidden(s.hudPlayer1), c.p1Hidden) << c.p1 << "/" << c.p2;
        EXPECT_EQ(hidden(s.hudPlayer2), c.p2Hidden) << c.p1 << "/" << c.p2;
        EXPECT_EQ(hidden(s.hudBothPlayers), c.bothHidden) << c.p1 << "/" << c.p2;
        EXPECT_EQ(selected(s.hudPlayer1), c.p1Selected);
        EXPECT_EQ(selected(s.hudBothPlayers), c.bothSelected);
    }
    EXPECT_EQ(fw().player(1), s.selectableCharacters[2]);

    // Player 1 has chosen: choosing again for player 1 changes nothing, and
    // the arrows now move the opponent's cursor.
    s.TrySelectCharacter(4, 1);
    EXPECT_EQ(fw().player(1), s.selectableCharacters[2]);
    EXPECT_EQ(s.p1HoverIndex, 2);
    press(SDLK_RIGHT);
    EXPECT_EQ(s.p1HoverIndex, 2);
    EXPECT_EQ(s.p2HoverIndex, 3);
    EXPECT_EQ(s.namePlayer2->text, s.selectableCharacters[3]->characterName);
    // Escape takes back player 1's choice; the arrows are player 1's again.
    press(SDLK_ESCAPE);
    EXPECT_EQ(fw().player(1), nullptr);
    press(SDLK_LEFT);
    EXPECT_EQ(s.p1HoverIndex, 1);
}

TEST_F(CharacterSelection, ChoosingBothOnTheGridStartsTheBoutWithThem) {
    showWith(6);
    auto& s = screen();
    press(SDLK_RIGHT);
    press(SDLK_RETURN);
    EXPECT_EQ(fw().player(1), s.selectableCharacters[1]);
    // A click (or a touch) on a button chooses for the player choosing now.
    auto* button = s.characterButtonsWhiteList[4].get();
    ASSERT_NE(button, nullptr);
    button->onClick.fire();
    EXPECT_EQ(fw().player(2), s.selectableCharacters[4]);
    EXPECT_TRUE(s.closing);
    EXPECT_FALSE(s.isShown());
    run(4.0f);
    ASSERT_NE(fw().controls(1), nullptr);
    EXPECT_EQ(fw().controls(1)->character->characterName, s.selectableCharacters[1]->characterName);
    EXPECT_EQ(fw().controls(2)->character->characterName, s.selectableCharacters[4]->characterName);
}

TEST_F(CharacterSelection, ModelModeShowsBothHoveredCharactersAndClearsThemOnHide) {
    auto& s = screen();
    s.displayMode = DefaultCharacterSelectionScreen::DisplayMode::CharacterModel;
    showWith(6);
    s.SetHoverIndex(1, 2);
    s.SetHoverIndex(2, 3);
    ASSERT_TRUE(s.gameObjectPlayer1);
    ASSERT_TRUE(s.gameObjectPlayer2);
    engine::GameObject& one = *s.gameObjectPlayer1;
    engine::GameObject& two = *s.gameObjectPlayer2;
    EXPECT_EQ(one.tag(), "Player1");
    EXPECT_NEAR(one.transform().localPosition.y, -1.5f, 1e-4f);
    EXPECT_NEAR(one.transform().localPosition.z, -10.0f, 1e-4f);
    EXPECT_EQ(two.parent(), &s.gameObject());
    const glm::vec3 at = two.transform().position();
    EXPECT_NEAR(at.x, 3.45f, 1e-3f);
    EXPECT_NEAR(at.y, 1.13f, 1e-3f);
    EXPECT_NEAR(at.z, -0.9f, 1e-3f);
    auto* a1 = one.getComponent<animation::Animator>();
    auto* a2 = two.getComponent<animation::Animator>();
    ASSERT_NE(a1, nullptr);
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(a1->currentState(), "State2");
    EXPECT_EQ(a2->currentState(), "State3");
    EXPECT_EQ(s.view->getComponent<ui::Canvas>()->renderMode, ui::RenderMode::ScreenSpaceCamera);
    ASSERT_FALSE(s.portraitModeOnly.empty());
    for (auto& o : s.portraitModeOnly) EXPECT_FALSE(o->activeSelf()) << o->name();  // nothing hides the models
    run(1.0f);
    EXPECT_NEAR(one.transform().localPosition.x, -2.5f, 1e-3f);  // slid in

    fw().hideScreen(s);
    run(0.1f);
    EXPECT_FALSE(s.gameObjectPlayer1);
    EXPECT_FALSE(s.gameObjectPlayer2);
    EXPECT_EQ(s.view->getComponent<ui::Canvas>()->renderMode, ui::RenderMode::ScreenSpaceOverlay);
}

}  // namespace
