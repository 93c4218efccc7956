/*
 * Declares a component meant to exist once at a time and reached through Share. Its public methods
 * are the button and field handlers, and the private pair builds the displayed fighter and takes
 * the menu down.
 */
#pragma once
// The main menu: the player's fighter on display, name entry, and the buttons
// that start the modes.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace ui { class Toggle; class Image; class InputField; }

class MainMenuListener : public engine::Component {
    IR_COMPONENT(MainMenuListener)
public:
    // The latest main menu to wake; test it before use, as the menu is destroyed when a mode
    // starts.
    static engine::Ref<MainMenuListener> Share;

    // Stays empty when the fighter's model could not be created.
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> PlayerPostion;
    engine::Ref<ui::Toggle> musicToggle;  // ON means music is OFF
    std::shared_ptr<render::Material> bg;
    std::shared_ptr<render::Material> ground;
    engine::Ref<ui::Image> PlayerAvatar;
    std::vector<std::shared_ptr<render::Texture>> PlayerAvatarArray;
    // The current fighter's number less 13, as used in the avatar's path.
    int i = 0;
    engine::Ref<ui::InputField> playerName;
    // Shown on waking only if GameConstants::ArrowCheck is set.
    engine::Ref<engine::GameObject> arrow;

    void awake() override;
    void update() override;

    void quickStartButtonClicked();
    void GoToCareerModeScreen();
    void multiEnemiesButtonClicked();
    void editPlayerButtonClicked();
    void settingButtonClicked();
    void SoundOnOff(bool muted);
    void LockInput(ui::InputField& field);
    void updateCoins();
    void clearAllClicked();
    void RateUsButtonClicked();
    void WatchVideoAdsClicked();
    void moreGames();
    void YoutubeLink();
    void exitButton();

private:
    void showFighter();
    void closeMenu();
};
