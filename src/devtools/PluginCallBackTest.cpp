/*
 * Enabling adds one callback to each of two static AdController events and keeps the returned ids;
 * disabling removes the callbacks by those ids. A reward then raises `val` and rewrites the text,
 * while a no-video report creates the dialog from its template if none is up.
 */
#include "devtools/PluginCallBackTest.h"

#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/World.h"
#include "platform/ui/Widgets.h"

std::string PluginCallBackTest::jsonStatus;

void PluginCallBackTest::onEnable() {
    if (reward) reward->text = jsonStatus;
    auto self = ref<PluginCallBackTest>();
    // An id of -1 means not registered, so a second enable without a disable in between adds no
    // second callback. The callback looks the component up through its reference and does nothing
    // when that yields null.
    if (rewardId_ < 0)
        rewardId_ = AdController::gaveRewardMethod.add([self] {
            if (auto* t = self.get()) t->GaveReward();
        });
    if (noVideoId_ < 0)
        noVideoId_ = AdController::noRewardedVideoMethod.add([self] {
            if (auto* t = self.get()) t->NoRewardedVideo();
        });
}

void PluginCallBackTest::onDisable() {
    if (rewardId_ >= 0) AdController::gaveRewardMethod.remove(rewardId_);
    if (noVideoId_ >= 0) AdController::noRewardedVideoMethod.remove(noVideoId_);
    rewardId_ = noVideoId_ = -1;
}

void PluginCallBackTest::GaveReward() {
    engine().log().info("Gave Rewards");
    // From the default 20, the first reward shows "reward: 40".
    val += kRewardStep;
    if (reward) reward->text = "reward: " + std::to_string(val);
    if (AdConstants::sawRewardedAd) AdConstants::sawRewardedAd = false;
}

void PluginCallBackTest::NoRewardedVideo() {
    engine().log().info("No Rewards");
    if (world().findWithTag(kNoAdsTag)) return;
    if (!noVideoDialog) {
        engine().log().warning("PluginCallBackTest: no no-video dialog template set");
        return;
    }
    world().instantiate(noVideoDialog.get());
}

void PluginCallBackTest::registerFields(engine::Inspector& in) {
    in.add("PluginCallBackTest.val", [] {
        auto found = engine::Engine::current().world().findComponents<PluginCallBackTest>();
        return found.empty() ? engine::Inspector::of("<none>") : engine::Inspector::of(found.front()->val);
    });
    in.add("PluginCallBackTest.jsonStatus", [] { return engine::Inspector::of(jsonStatus); });
}
