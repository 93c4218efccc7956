/*
 * Holds the bout frozen until the player stands up again or gives up. StandUp only raises a flag
 * and asks for the video; the fighter rises later, in the static standUpAfterVideo, which finds
 * the dialog through Share. Every way of closing goes through GlobalClose, while onDestroy cleans
 * up if the object is removed from elsewhere.
 */
#include "fight/PinUpDialogListener.h"

#include "ads/AdController.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "state/GameConstants.h"

engine::Ref<PinUpDialogListener> PinUpDialogListener::Share;

namespace {
constexpr const char* kPinUpPlayerOne = "Player1";
}

void PinUpDialogListener::awake() { Share = ref<PinUpDialogListener>(); }

void PinUpDialogListener::start() { engine().time().freeze(kFreeze); }

void PinUpDialogListener::onDestroy() {
    engine().time().unfreeze(kFreeze);
    // If a newer dialog has taken over Share, its waiting stand-up is left alone.
    if (Share.get() == this) dropStandUp();
}

void PinUpDialogListener::dropStandUp() {
    Share.reset();
    if (GameConstants::PinUpButtonClick) engine().log().info("Lost dialog: the stand-up waiting for its video is dropped");
    GameConstants::PinUpButtonClick = false;
}

// Returns null when the object or its fighter component is missing, so callers check before using
// it.
fighting::ControlsScript* PinUpDialogListener::playerOne() const {
    auto* o = world().find(kPinUpPlayerOne);
    return o ? o->getComponent<fighting::ControlsScript>() : nullptr;
}

void PinUpDialogListener::StandUp() {
    if (closing_) return;
    // Raised before the request, so the flag is already there when the reward arrives.
    GameConstants::PinUpButtonClick = true;
    // The video's end pays through the ad controller's reward; without a
    // controller nobody can show one, and the dialog simply stays.
    if (!ads::request(AdConstants::States::OnRewarded)) engine().log().info("Lost dialog: no ad controller, no stand-up video");
}

void PinUpDialogListener::CloseButton() {
    if (closing_) return;
    if (auto* me = playerOne()) me->giveUp();
    else engine().log().warning("Lost dialog: no fighter \"Player1\" to give up");
    GlobalClose();
}

void PinUpDialogListener::GlobalClose() {
    if (closing_) return;
    // The object lives on until the frame's end, so this flag turns away further clicks and a
    // second close until then.
    closing_ = true;
    // Time runs again now, not at the frame's end when the object goes.
    engine().time().unfreeze(kFreeze);
    if (Share.get() == this) dropStandUp();
    world().destroy(gameObject().root());
}

// Makes the same request as StandUp but does not raise PinUpButtonClick, the flag that
// standUpAfterVideo requires.
void PinUpDialogListener::WatchVideoAdsClicked() { ads::request(AdConstants::States::OnRewarded); }

bool PinUpDialogListener::standUpAfterVideo() {
    auto& e = engine::Engine::current();
    auto* dialog = Share.get();
    const bool pending = GameConstants::PinUpButtonClick;
    // Cleared before the checks, whatever their result, so one request can stand the fighter up
    // only once.
    GameConstants::PinUpButtonClick = false;
    if (!dialog || dialog->closing_ || !pending) {
        e.log().warning("Lost dialog: a stand-up video ended with no stand-up waiting; nobody stands up");
        return false;
    }
    auto* battle = e.service<fighting::Framework>().battle();
    auto* me = dialog->playerOne();
    if (!battle || battle->bout().gameOver() || !me) {
        e.log().warning("Lost dialog: the bout is over; the stand-up video stands nobody up");
        // The dialog has no purpose over a finished bout, so it closes here too and time is
        // released.
        dialog->GlobalClose();
        return false;
    }
    me->standUp(kStandUpLife);
    e.log().info("Lost dialog: " + (me->character ? me->character->characterName : std::string("the player")) +
                 " stands up with 600 life");
    dialog->GlobalClose();
    return true;
}
