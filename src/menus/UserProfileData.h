/*
 * Declares the state shared by the profile menu's button handlers. The chosen fighter's number
 * links them: a click sets it, and buying, unlocking and confirming read it.
 */
#pragma once
// The profile menu: the player names the fighter and picks, buys or unlocks
// one of the roster's fighters.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace ui { class Text; class InputField; }

class UserProfileData : public engine::Component {
    IR_COMPONENT(UserProfileData)
public:
    // Set in awake to the menu that woke last.
    static engine::Ref<UserProfileData> Share;
    static constexpr const char* kStatusHint = "Every Player have Differnt Career Mode";
    static constexpr const char* kStatusNoCoins = "not enough Coins";
    static constexpr const char* kStatusBought = "bought successfully";

    engine::Ref<ui::InputField> nameLabel;
    engine::Ref<ui::Text> status;
    engine::Ref<engine::GameObject> StatusBg;
    engine::Ref<ui::Text> itemCost;
    engine::Ref<engine::GameObject> okButton;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> PlayerPostion;
    // The model now on show; placeModel destroys it before putting up another.
    engine::Ref<engine::GameObject> Player;
    // Counts from 1; 0 means no fighter has been clicked yet, and the buying and saving steps are
    // then skipped.
    int buttonNumber = 0;
    std::shared_ptr<render::Material> ground;
    // In fighter order: index 0 is the lock of fighter 1.
    std::vector<engine::Ref<engine::GameObject>> locks;
    engine::Ref<engine::GameObject> arrow;

    void awake() override;

    void ItemButtonClicked(engine::GameObject& button);
    void okBtnClicked();
    void unlockItem();
    void WatchAddAlertDialog();
    void unlockItemThroughAdd();
    void backButtonClicked();
    void hideCoinStatusLabel();

    // Takes the fighter number from 1, without the offset of 13 used in item keys.
    static bool isFighterUnlocked(int n);

private:
    void showButtonsFor(int n);
    void removeUnlockedLocks();
    void refreshMenus();
    engine::GameObject& placeModel(int n, float scale);
};
