// The rules every network's ad object follows on the sandbox: a load's answer
// reaches an ad only while it lives and has not been destroyed (disposed of),
// a fill marks it loaded first, and a shown ad's handlers go quiet once the
// ad object is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/sdk/SandboxAds.h"
#include "platform/sdk/admob/MobileAds.h"
#include "platform/sdk/facebook/AudienceNetwork.h"
#include "support/QuietEngine.h"

namespace {

using testsupport::quiet;

using testsupport::run;

TEST(SandboxAdObjects, ALoadAnswersOnlyALiveAdThatWasNotDestroyed) {
    // What happens to the ad between the request and its answer. Gone sets the flag while the
    // state stays allocated; Freed drops the test's only owning pointer to it.
    enum class Before { Nothing, Gone, Freed };
    struct Case {
        const char* name;
        double fill;
        Before before;
        bool filled, failed, loaded;
    };
    const Case cases[] = {
        {"a fill", 1.0, Before::Nothing, true, false, true},
        {"no fill", 0.0, Before::Nothing, false, true, false},
        {"a fill after the ad was destroyed", 1.0, Before::Gone, false, false, false},
        {"no fill after the ad was destroyed", 0.0, Before::Gone, false, false, false},
        {"a fill after the ad was freed", 1.0, Before::Freed, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e(quiet(5));
        e.service<sdk::SandboxAdSettings>().setAll(c.fill, 0.2);
        auto state = std::make_shared<sdk::AdState>();
        // A weak pointer lets the test look at the state afterwards without keeping it alive,
        // which would defeat the freed case.
        std::weak_ptr<sdk::AdState> watch = state;
        bool filled = false, failed = false, loadedWhenFilled = false;
        std::string why;
        // The fill handler captures a raw pointer, since a shared one would keep the ad alive
        // through its own handler. The pointer is valid there because the handler is expected to
        // run only while the state exists.
        sdk::AdSandbox::of(e).loadAd(
            "admob", sdk::AdFormat::Interstitial, state,
            [&, raw = state.get()] {
                filled = true;
                loadedWhenFilled = raw->loaded;
            },
            [&](const std::string& reason) {
                failed = true;
                why = reason;
            });
        if (c.before == Before::Gone) state->gone = true;
        if (c.before == Before::Freed) state.reset();
        // The ad was changed before any frame ran, so the answer arrives after the change. The
        // plain fill and no-fill cases show that this run is long enough for an answer to come.
        run(e, 0.5f);
        EXPECT_EQ(filled, c.filled);
        EXPECT_EQ(failed, c.failed);
        if (c.filled) {
            EXPECT_TRUE(loadedWhenFilled) << "loaded before the handler runs";
        }
        if (c.failed) {
            EXPECT_EQ(why, "No fill");
        }
        // In the freed case the lock gives null and there is no state left to check.
        if (auto s = watch.lock()) {
            EXPECT_EQ(s->loaded, c.loaded);
        }
    }
}

TEST(SandboxAdObjects, AShownAdsHandlersGoQuietOnceItsObjectIsGone) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "the ad object kept" : "the ad object freed while on screen");
        engine::Engine e(quiet(5));
        auto& sandbox = sdk::AdSandbox::of(e);
        // Stands in for the ad object. Its value is never read; only whether it still exists
        // matters to the handlers.
        auto alive = std::make_shared<int>(0);
        int opened = 0, clicked = 0, ended = 0;
        sdk::FullScreenAd ad;
        ad.network = "AdMob";
        ad.settingsName = "admob";
        ad.onOpened = [&] { ++opened; };
        ad.onClicked = [&] { ++clicked; };
        ad.onEnded = [&](sdk::AdEnd) { ++ended; };
        ASSERT_TRUE(sandbox.showAd(std::move(ad), alive));
        // The opened handler has already run when showing returns, with no frame stepped. That is
        // before the object is freed, so the count is one in both rounds.
        EXPECT_EQ(opened, 1);
        if (!keep) alive.reset();
        // Both actions are accepted even when the object is gone: the ad on screen still takes the
        // click and the close, and only the handlers stay silent.
        EXPECT_TRUE(sandbox.act(sdk::AdAction::Click));
        EXPECT_TRUE(sandbox.act(sdk::AdAction::Close));
        EXPECT_EQ(sandbox.showing(), nullptr) << "the ad leaves the screen either way";
        EXPECT_EQ(clicked, keep ? 1 : 0);
        EXPECT_EQ(ended, keep ? 1 : 0);
    }
}

// Through two networks' own objects: destroyed (disposed of) while loading,
// an ad hears nothing of the answer and stays unloaded.
TEST(SandboxAdObjects, AnAdDestroyedWhileLoadingHearsNothing) {
    engine::Engine e(quiet(5));
    // A fill rate of 1.0 makes every load succeed, so silence below comes from the destroying and
    // not from a missing fill.
    e.service<sdk::SandboxAdSettings>().setAll(1.0, 0.2);

    admob::InterstitialAd interstitial("unit");
    int admobLoaded = 0;
    interstitial.OnAdLoaded += [&] { ++admobLoaded; };
    interstitial.LoadAd({});
    // Destroyed straight after the request, with no frame in between, so the answer is still
    // pending. The object itself stays in scope to the end, which makes this a test of destroying
    // and not of lifetime.
    interstitial.Destroy();

    facebook::RewardedVideoAd video("placement");
    int facebookLoaded = 0;
    video.RewardedVideoAdDidLoad = [&] { ++facebookLoaded; };
    video.LoadAd();
    video.Dispose();

    // The same objects' loads, left to finish, do answer.
    admob::InterstitialAd kept("unit");
    int keptLoaded = 0;
    kept.OnAdLoaded += [&] { ++keptLoaded; };
    kept.LoadAd({});

    // One run serves all three loads. The kept ad's answer arriving in it shows that the two zero
    // counts are not just a matter of looking too early.
    run(e, 0.5f);
    EXPECT_EQ(admobLoaded, 0);
    EXPECT_FALSE(interstitial.IsLoaded());
    EXPECT_EQ(facebookLoaded, 0);
    EXPECT_FALSE(video.IsValid());
    EXPECT_EQ(keptLoaded, 1);
    EXPECT_TRUE(kept.IsLoaded());
}

}  // namespace
