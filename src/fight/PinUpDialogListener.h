#pragma once
// The lost dialog ("SubMenus/LostDialog"): the player's fighter has lost the
// deciding round, and the bout waits, frozen, for the player's answer.
// Stand up asks for a rewarded video; once it has been watched to the end
// the ad controller's reward pays it out through standUpAfterVideo(), which
// puts the fighter back on its feet with 600 life and closes the dialog.
// Closing the dialog gives the bout up: the opponent wins the round and,
// after the end-game delay, the game.
//
// A stand-up that is still waiting for its video when the dialog goes (given
// up, the bout left) is dropped: the flag is cleared, and a video that ends
// later finds no dialog and stands nobody up.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace fighting { class ControlsScript; }

class PinUpDialogListener : public engine::Component {
    IR_COMPONENT(PinUpDialogListener)
public:
    static constexpr const char* kTemplate = "SubMenus/LostDialog";
    static constexpr const char* kFreeze = "LostDialog";
    static constexpr float kStandUpLife = 600.0f;

    static engine::Ref<PinUpDialogListener> Share;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void StandUp();
    void CloseButton();
    void GlobalClose();
    // The dialog's coin video: a rewarded video that pays coins, the dialog stays.
    void WatchVideoAdsClicked();

    // The payment of a watched stand-up video. Returns whether the fighter
    // stood up: never without a live dialog over a bout still undecided.
    static bool standUpAfterVideo();

private:
    fighting::ControlsScript* playerOne() const;
    void dropStandUp();
    bool closing_ = false;
};
