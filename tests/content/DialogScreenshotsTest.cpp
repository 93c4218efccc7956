// Pictures of the dialogs over the main menu, drawn by the real game
// offscreen and left under the build folder (build/<preset>/screenshots).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "OffscreenGameFixture.h"
#include "ads/AdConstants.h"
#include "content/Game.h"
#include "menus/AlertDialogManager.h"
#include "menus/GiveStarDialogManager.h"
#include "menus/NativeAndroidRateDialogListener.h"
#include "menus/Notices.h"
#include "platform/engine/Engine.h"

namespace {

// Instantiates dialogs one at a time in the fixture's world, lets game time run, saves a frame of
// each and destroys it before the next. Text and the close button come from static fields on the
// dialog classes, so the test sets them before the shoot call that opens the dialog. Some pictures
// need a click first, which the poke callback makes on the opened root.
class DialogScreenshots : public OffscreenGameTest {
protected:

    // Opens a dialog, lets it grow in, saves the frame and checks it is a real
    // picture; the dialog is then closed.
    void shoot(const std::string& path, const std::string& name, const std::function<void(engine::GameObject&)>& poke = {}) {
        auto* root = world().instantiate(path);
        // A fatal assertion returns from shoot only, so a path that fails to load is reported and
        // the test still goes on to the next dialog.
        ASSERT_NE(root, nullptr) << path;
        run(0.8f);
        // An empty std::function tests false, so dialogs without a poke are saved as they opened;
        // after a poke, another 0.1 s runs so the frame is taken later than the click.
        if (poke) {
            poke(*root);
            run(0.1f);
        }
        saveFrame(name);
        world().destroy(root);
        run(1.0f / 60);
    }
};

TEST_F(DialogScreenshots, EveryDialogOverTheMainMenu) {
    AlertDialogManager::descriptionText = "Not Enough Coins. ";
    shoot(AlertDialogManager::kTemplate, "dialog_alert.png");
    AlertDialogManager::descriptionText = "quitting match will result in loss of match?";
    // Set only after the first alert picture, so the two alert shots differ in this flag as well
    // as in their text.
    AlertDialogManager::enableCloseButton = true;
    shoot(AlertDialogManager::kTemplate, "dialog_alert_close.png");
    shoot("SubMenus/UnlockCharacterDialog", "dialog_unlock_fighter.png");
    shoot("SubMenus/UnlockLevelDialog", "dialog_unlock_level.png");
    world().destroy(world().find("MapMenu"));
    shoot(GiveStarDialogManager::kTemplate, "dialog_rate_us.png", [](engine::GameObject& root) {
        root.getComponent<GiveStarDialogManager>()->starButtonClicked(*root.find("alertBoxBody/Stars/3"));
    });
    shoot(NativeAndroidRateDialogListener::kTemplate, "dialog_rate_prompt.png");
    shoot(NativeAndroidRateDialogListener::kTemplate, "dialog_rate_prompt_store.png", [](engine::GameObject& root) {
        root.getComponent<NativeAndroidRateDialogListener>()->starsClicked(*root.find("alertBoxBody/Stars/4"));
    });
    shoot("SubMenus/RateUsMenu", "dialog_rate_menu.png");
    NoAdsAlertDialogManager::descriptionText = "No ads to show right now.";
    shoot(NoAdsAlertDialogManager::kTemplate, "dialog_no_ads.png");
    NoVideoAlertDialogManager::descriptionText = "No Video Available ";
    shoot(NoVideoAlertDialogManager::kTemplate, "dialog_no_video.png");
    shoot(IOSRateMenuSupportManager::kTemplate, "dialog_rate_support.png");
}

}  // namespace
