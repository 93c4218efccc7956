#include "ads/AdController.h"

#include "platform/engine/Engine.h"

void AdController::ChangeState() {
    engine().log().info(std::string("Ad state ") + adStateName(AdConstants::currentState));
}

void AdController::ShowBannerAd(int bannerAd) {
    if (AdConstants::shouldBannerShowInMatch == 1 && bannerAd == 1) engine().log().info("Banner shown");
}

void AdController::HideBannerAd(int bannerAd) {
    if (bannerAd == 1) engine().log().info("Banner hidden");
}

void AdController::PromptRateMenu() {
    engine().log().info("Rate prompt requested");
    if (!AdConstants::shouldDisplayRateMenu()) return;
    if (!world().instantiate("NativeAndroidRateDialogMenu")) engine().log().error("No rate prompt template");
}

namespace ads {

AdController* controller() {
    auto* ui = engine::Engine::current().world().findWithTag("UI");
    return ui ? ui->getComponent<AdController>() : nullptr;
}

bool request(AdConstants::States state) {
    auto* c = controller();
    if (!c) return false;
    AdConstants::currentState = state;
    c->ChangeState();
    return true;
}

}  // namespace ads
