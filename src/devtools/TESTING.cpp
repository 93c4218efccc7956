/*
 * Turns button presses into calls on the ad controller, the cross-promotion singletons, the
 * analytics manager and the scene list. Where a button needs the controller or a singleton itself,
 * it is fetched at the press and tested for null; a missing controller also leaves a warning in
 * the log. The panel's own state is just the level number `anal`.
 */
#include "devtools/TESTING.h"

#include "ads/AdController.h"
#include "analytics/AnalyticsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/World.h"
#include "promotion/UILoadTexture.h"
#include "promotion/VideoDownloader.h"

namespace {

// `what` is only used for the warning, so callers name the skipped action; a null return means the
// warning has already been logged.
AdController* controllerOrLog(engine::Engine& engine, const std::string& what) {
    if (auto* c = ads::controller()) return c;
    engine.log().warning("TESTING: no ad controller on an object tagged \"UI\"; " + what + " skipped");
    return nullptr;
}

}  // namespace

void TESTING::loadRelative(int step) {
    auto& scenes = engine().scenes();
    // With 5 scenes the valid targets are 0 to 4: stepping on from 4 gives 5 and stepping back
    // from 0 gives -1, and both end in the warning without wrapping round.
    const int target = scenes.activeIndex() + step;
    if (target < 0 || target >= scenes.count()) {
        engine().log().warning("TESTING: no scene " + std::string(step > 0 ? "after" : "before") + " '" +
                               scenes.activeName() + "' in the build order");
        return;
    }
    scenes.loadAsync(target);
}

void TESTING::nextScene() { loadRelative(1); }
void TESTING::backScene() { loadRelative(-1); }

void TESTING::shiftScene() {
    engine().log().info("Scene shifting");
    loadRelative(1);
}

void TESTING::MoreGames() {
    // ChangeState takes no argument, so the state is set first; it stays set even when no
    // controller is found.
    AdConstants::currentState = AdConstants::States::OnMoreGames;
    if (auto* c = controllerOrLog(engine(), "more games")) c->ChangeState();
}

void TESTING::stateIfUi(int state) { ads::request(static_cast<AdConstants::States>(state)); }

void TESTING::OnMainMenuState() { stateIfUi(4); }
void TESTING::OnPauseMenuState() { stateIfUi(3); }
void TESTING::HalfSummaryState() { stateIfUi(6); }
void TESTING::OnRewardedState() { stateIfUi(8); }
void TESTING::OnGameOverState() { stateIfUi(0); }

void TESTING::callAds(int adType) {
    AdConstants::currentState = AdConstants::States::OnMainMenu;
    if (auto* c = controllerOrLog(engine(), "ad code " + std::to_string(adType))) c->ShowAd(adType);
}

void TESTING::AdmobBannerShow() {
    if (auto* c = controllerOrLog(engine(), "the banner")) c->ShowBannerAd(1);
}

void TESTING::AdmobBannerHide() {
    if (auto* c = controllerOrLog(engine(), "the banner")) c->HideBannerAd(1);
}

void TESTING::showCrossPromotion() {
    if (UILoadTexture::instance) UILoadTexture::instance->showCrossPromoStaticAd();
}
void TESTING::playCrossPromoVideoAd() {
    if (VideoDownloader::instance) VideoDownloader::instance->playVideo();
}

void TESTING::promptRateMenu() {
    if (auto* c = controllerOrLog(engine(), "the rate prompt")) c->PromptRateMenu();
}

void TESTING::sendLevelAnalyticsOnStart() {
    if (auto* a = AnalyticsManager::Instance()) a->LevelStatus(AnalyticsManager::levelState::LEVEL_STARTED, anal);
}

void TESTING::sendLevelAnalyticsOnEnd() {
    if (auto* a = AnalyticsManager::Instance()) a->LevelStatus(AnalyticsManager::levelState::LEVEL_ENDED, anal);
    // Raised after the report, so the start and end of one level carry the same number; it rises
    // even when there is no analytics manager.
    anal += 1;
}

void TESTING::registerFields(engine::Inspector& in) {
    in.add("TESTING.anal", [] {
        auto panels = engine::Engine::current().world().findComponents<TESTING>();
        return panels.empty() ? engine::Inspector::of("<none>") : engine::Inspector::of(panels.front()->anal);
    });
}
