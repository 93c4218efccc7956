// Pictures of the reward screens as a player meets them, drawn by the real
// game offscreen and left under the build folder (build/<preset>/screenshots)
// for people to look at. The screens are opened the way the career map and
// the match end open them.
#include <gtest/gtest.h>

#include <filesystem>

#include "OffscreenGameFixture.h"
#include "content/Game.h"
#include "menus/UnlockCharacterReward.h"
#include "modes/CareerProgress.h"
#include "platform/fighting/Framework.h"
#include "state/GameConstants.h"

namespace {

class RewardScreenshots : public OffscreenGameTest {
protected:

    // Saves the frame and checks it is a real picture, not a blank or one-colour screen.
    void shoot(const std::string& name) { saveFrame(name, 150, 0.6); }
};

// One engine for every screen: starting the game offscreen and painting its
// pictures is what costs, so the screens follow one another in one run.
TEST_F(RewardScreenshots, EveryRewardScreenAsAPlayerMeetsIt) {
    auto& fw = engine_->service<fighting::Framework>();

    // The cards menu, in the career and on the ladder. The career map hands
    // over to it: nothing else stays up. The other screens come over a menu.
    engine::GameObject* mainMenu = world().findWithTag("MainMenu");
    ASSERT_NE(mainMenu, nullptr);
    mainMenu->setActive(false);
    fw.setGameMode(fighting::GameMode::MapMode);
    CareerProgress::setCurrentLevelNumber(9);
    world().instantiate("SubMenus/CardsMenu");
    run(0.4f);
    shoot("cards_menu_scrolling.png");
    run(2.5f);
    shoot("cards_menu.png");
    world().destroy(world().find("CardsMenu"));
    fw.setGameMode(fighting::GameMode::KnockoutMode);
    BrawlixGameConstants::setKnockoutMatchNumber(2);
    world().instantiate("SubMenus/CardsMenu");
    run(2.0f);
    shoot("cards_menu_knockout.png");
    world().destroy(world().find("CardsMenu"));
    mainMenu->setActive(true);
    run(1.0f / 60);

    // A card level won: the unlock panel over the chest, then the chest opens.
    fw.setGameMode(fighting::GameMode::MapMode);
    CareerProgress::setCurrentLevelNumber(7);
    GameConstants::unlockCombo = 4;
    GameConstants::MapLevelNo = 7;
    world().instantiate("SubMenus/CardAlert");
    world().instantiate("SubMenus/UnlockCharacterReward");
    run(0.3f);
    shoot("unlock_reward.png");
    UnlockRewardAfterMatch::Share->Closed();
    run(0.25f);
    shoot("card_alert_opening.png");
    run(1.2f);
    shoot("card_alert.png");
    world().destroy(world().find("CardAlert"));

    // The fifth level of a block unlocks its fighter.
    GameConstants::MapLevelNo = 10;
    world().instantiate("SubMenus/UnlockCharacterReward");
    run(0.3f);
    shoot("unlock_reward_new_fighter.png");
    world().destroy(world().find("UnlockCharacterReward"));

    // The mystery box throbs, opens on a top, and once the tops are won on shorts.
    world().instantiate("Menus/MagicMenu");
    run(0.8f);
    shoot("mystery_box.png");
    run(1.6f);
    shoot("mystery_box_open.png");
    world().destroy(world().find("MagicMenu"));
    for (int i = 0; i < 5; ++i) engine_->prefs().setInt("Shirt" + std::to_string(i + 1), 1);
    world().instantiate("Menus/MagicMenu");
    run(2.4f);
    shoot("mystery_box_shorts.png");
}

TEST_F(RewardScreenshots, EveryRewardPictureAtAGlance) {
    world().destroy(world().findWithTag("MainMenu"));
    auto& sheet = world().create("Sheet");
    sheet.addComponent<ui::Canvas>().sortingOrder = 50;
    sheet.addComponent<ui::RectTransform>().stretch();
    sheet.addComponent<ui::Image>().color = {0.10f, 0.11f, 0.16f, 1.0f};
    auto place = [&](const std::string& path, glm::vec2 at, glm::vec2 size) {
        auto& o = world().create(path, &sheet);
        o.addComponent<ui::RectTransform>().place({0, 1}, at, size);
        auto& img = o.addComponent<ui::Image>();
        img.sprite = engine_->resources().load<render::Texture>(path);
        img.preserveAspect = true;
    };
    for (int k = 1; k <= 10; ++k) place("Cards/" + std::to_string(k), {70.0f + 126.0f * (k - 1), -95}, {120, 168});
    for (int i = 1; i <= 6; ++i) {
        place("Textures/Shirt/Top0" + std::to_string(i), {70.0f + 126.0f * (i - 1), -270}, {120, 120});
        place("Textures/Trouser/Bottom0" + std::to_string(i), {70.0f + 126.0f * (i - 1), -400}, {120, 120});
    }
    const char* dressing[] = {"Textures/Cards/Lock", "Textures/Cards/Claimed", "Textures/Chest/Base", "Textures/Chest/Lid",
                              "Textures/MysteryBox", "Textures/Rewards/Rays"};
    for (int i = 0; i < 6; ++i) place(dressing[i], {110.0f + 200.0f * i, -580}, {180, 180});
    shoot("reward_pictures.png");
}

}  // namespace
