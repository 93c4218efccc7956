#pragma once
// The developers' button panel: each button drives one public operation of
// the ad controller, the house ads or the analytics reports, as the game's
// own screens do, so a tester can reach every ad state and ad code by hand.
// `anal` is the level number the level reports carry, starting at 1.
namespace engine { class Inspector; }

#include "platform/engine/Component.h"

class TESTING : public engine::Component {
    IR_COMPONENT(TESTING)
public:
    int anal = 1;

    // Scenes by build order: the one above or below the active one.
    void nextScene();
    void backScene();
    // The next scene, without blocking, with a log line first.
    void shiftScene();

    void MoreGames();
    // Each only while an object tagged "UI" is there.
    void OnMainMenuState();
    void OnPauseMenuState();
    void HalfSummaryState();
    void OnRewardedState();
    void OnGameOverState();
    // The main-menu state, then one ad code straight away: no threshold, no delay.
    void callAds(int adType);

    void AdmobBannerShow();
    void AdmobBannerHide();
    void showCrossPromotion();
    void playCrossPromoVideoAd();
    void promptRateMenu();

    void sendLevelAnalyticsOnStart();
    // Reports the level's end, then moves on to the next level number.
    void sendLevelAnalyticsOnEnd();

    static void registerFields(engine::Inspector& inspector);

private:
    void loadRelative(int step);
    void stateIfUi(int state);
};
