#pragma once
// The game's pause screen over the framework's: it puts the fight interface
// away while it is up, asks for the pause ad, and hosts its sub-screens (the
// pause panel first), the controls help and the special-moves help.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/fighting/Screens.h"

class DefaultPauseScreen : public fighting::PauseScreen {
    IR_COMPONENT(DefaultPauseScreen)
public:
    static constexpr const char* kHudTag = "HUD";
    static constexpr const char* kSpecialMovesTemplate = "SubMenus/SpecialMovesDialog";

    // The fight interface, found as the screen is created.
    static engine::Ref<engine::GameObject> hud;

    engine::Ref<fighting::Screen> backToMenuConfirmationDialog;
    std::vector<engine::Ref<fighting::Screen>> screens;
    int currentScreen = 0;
    bool confirmationDialogVisible = false;
    engine::Ref<engine::GameObject> controlDialog;
    engine::Ref<engine::GameObject> specialMovesDialog;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void OnShow() override;
    void OnHide() override;
    void DoFixedUpdate() override;
    void ResumeGame() override;

    void GoToScreen(int index);
    void SelectOption(int option, int player);
    void openControlDialog();
    void closeControlDialog();
    void openSMDialog();
    void closeSMDialog();
    void moreGames();
    void WatchVideoAdsClicked();
    void ShowBackToMenuConfirmationDialog() {}
    void HideBackToMenuConfirmationDialog() {}
    void HideBackToMenuConfirmationDialogMenu() {}

    // The sub-screen at `index`, or none.
    fighting::Screen* screenAt(int index) const;

private:
    // The on-screen controls fade out while the pause is up: they would only
    // show dimmed through the shade, and nothing can press them there.
    void showTouchControls(bool on);
    void showSubScreen(fighting::Screen& s);
    void hideSubScreen(fighting::Screen& s);
};
