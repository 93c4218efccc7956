#pragma once
// The ad controller on the object tagged "UI". Screens set the ad state and
// ask it to act; it decides which ad, if any, to show.
#include "ads/AdConstants.h"
#include "platform/engine/Component.h"

class AdController : public engine::Component {
    IR_COMPONENT(AdController)
public:
    void ChangeState();
    void ShowBannerAd(int bannerAd);
    void HideBannerAd(int bannerAd);
    // The rate-us prompt after a won bout, while the player has not rated us.
    void PromptRateMenu();
};

// The ad request every screen makes: when an object tagged "UI" carries the
// controller, set the state and ask it to act; otherwise skip. Returns whether
// a controller was there.
namespace ads {
bool request(AdConstants::States state);
AdController* controller();
}  // namespace ads
