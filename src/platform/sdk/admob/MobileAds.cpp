/*
 * Turns AdMob-style calls into requests to the engine's ad sandbox, and the sandbox's answers back
 * into events. An ad has to be loaded before it is shown: LoadAd hands the ad's shared state_ to
 * the sandbox, and Show goes ahead once state_->loaded is true. Full-screen ads clear that flag as
 * they are shown, so each showing needs its own load, while a banner stays loaded and is sent
 * again through publish() when it is shown or hidden. The app id and the plugin's flags sit in one
 * process-wide Plugin.
 */
#include "platform/sdk/admob/MobileAds.h"

#include "platform/engine/Engine.h"

namespace admob {

namespace {

constexpr const char* kNetwork = "AdMob";
constexpr const char* kSettings = "admob";

struct Plugin {
    bool initialized = false;
    bool pauseOnBackground = false;
    std::string appId;
};
Plugin& plugin() {
    static Plugin p;
    return p;
}

sdk::AdSandbox& sandbox() { return sdk::AdSandbox::of(engine::Engine::current()); }

// Counts up from 1 and is left alone by MobileAds::reset(), so a banner made after a reset still
// gets an id of its own: admob-banner-1, admob-banner-2 and so on.
int nextBannerNumber() {
    static int n = 0;
    return ++n;
}

}  // namespace

void MobileAds::SetiOSAppPauseOnBackground(bool pause) { plugin().pauseOnBackground = pause; }
void MobileAds::Initialize(const std::string& appId) {
    plugin().initialized = true;
    plugin().appId = appId;
}
bool MobileAds::initialized() { return plugin().initialized; }
bool MobileAds::iOSAppPauseOnBackground() { return plugin().pauseOnBackground; }
// Returns a reference into the shared Plugin: a later Initialize or reset changes the text the
// caller sees.
const std::string& MobileAds::appId() { return plugin().appId; }
void MobileAds::reset() {
    plugin() = Plugin{};
    RewardBasedVideoAd::reset();
}

// ---- interstitials ------------------------------------------------------------

InterstitialAd::InterstitialAd(std::string unitId, sdk::AdFormat format) : unit_(std::move(unitId)), format_(format) {}
InterstitialAd::~InterstitialAd() = default;

void InterstitialAd::LoadAd(const AdRequest& request) {
    // Stored ahead of the gone check, so lastRequest() reports the newest request even on a
    // destroyed ad.
    request_ = request;
    if (state_->gone) return;
    state_->loaded = false;
    sandbox().loadAd(
        kSettings, format_, state_, [this] { OnAdLoaded.fire(); },
        [this](const std::string& why) { OnAdFailedToLoad.fire({why}); });
}

void InterstitialAd::Show() {
    if (state_->gone || !state_->loaded) return;
    state_->loaded = false;  // an interstitial is shown once
    sdk::FullScreenAd ad;
    ad.network = kNetwork;
    ad.settingsName = kSettings;
    ad.format = format_;
    ad.unit = unit_;
    ad.skippable = format_ == sdk::AdFormat::Video;
    ad.onOpened = [this] { OnAdOpening.fire(); };
    ad.onClicked = [this] { OnAdLeavingApplication.fire(); };
    // The reason for the end is ignored: OnAdClosed fires for AdEnd::Failed as well.
    ad.onEnded = [this](sdk::AdEnd) { OnAdClosed.fire(); };
    sandbox().showAd(std::move(ad), state_);
}

void InterstitialAd::Destroy() {
    // Nothing sets gone back to false, so later LoadAd and Show calls return early and another ad
    // needs a new object.
    state_->gone = true;
    state_->loaded = false;
}

// ---- rewarded ----------------------------------------------------------------

RewardedAd::RewardedAd(std::string unitId) : unit_(std::move(unitId)) {}
RewardedAd::~RewardedAd() = default;

void RewardedAd::LoadAd(const AdRequest&) {
    state_->loaded = false;
    sandbox().loadAd(
        kSettings, sdk::AdFormat::Rewarded, state_, [this] { OnAdLoaded.fire(); },
        [this](const std::string& why) { OnAdFailedToLoad.fire({why}); });
}

void RewardedAd::Show() {
    if (!state_->loaded) {
        OnAdFailedToShow.fire({"The ad is not ready"});
        return;
    }
    state_->loaded = false;
    // Weak on purpose: a shared_ptr captured in onEnded would keep the state alive, and expired()
    // could then never tell that the ad was destroyed.
    std::weak_ptr<State> alive = state_;
    sdk::FullScreenAd ad;
    ad.network = kNetwork;
    ad.settingsName = kSettings;
    ad.format = sdk::AdFormat::Rewarded;
    ad.unit = unit_;
    ad.onOpened = [this] { OnAdOpening.fire(); };
    ad.onEnded = [this, alive](sdk::AdEnd how) {
        // A failed showing reports OnAdFailedToShow alone, without a reward or OnAdClosed. A
        // finished one gives the reward and then the close; any other end gives just the close.
        if (how == sdk::AdEnd::Failed) {
            OnAdFailedToShow.fire({"The ad failed to show"});
            return;
        }
        if (how == sdk::AdEnd::Finished) OnUserEarnedReward.fire(Reward{});
        // The close may replace (and so destroy) this ad: nothing of it is touched after.
        if (!alive.expired()) OnAdClosed.fire();
    };
    sandbox().showAd(std::move(ad), alive);
}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd* shared = new RewardBasedVideoAd();  // lives for the process, as the plugin's does
    return *shared;
}

void RewardBasedVideoAd::reset() {
    auto& r = Instance();
    r.OnAdLoaded = {};
    r.OnAdOpening = {};
    r.OnAdStarted = {};
    r.OnAdClosed = {};
    r.OnAdLeavingApplication = {};
    r.OnAdFailedToLoad = {};
    r.OnAdRewarded = {};
    // A fresh State makes IsLoaded() false again, and loads started before the reset were given
    // the old State, not this one.
    r.state_ = std::make_shared<State>();
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& unitId) {
    unit_ = unitId;
    state_->loaded = false;
    sandbox().loadAd(
        kSettings, sdk::AdFormat::Rewarded, state_, [this] { OnAdLoaded.fire(); },
        [this](const std::string& why) { OnAdFailedToLoad.fire({why}); });
}

void RewardBasedVideoAd::Show() {
    if (!state_->loaded) return;
    state_->loaded = false;
    sdk::FullScreenAd ad;
    ad.network = kNetwork;
    ad.settingsName = kSettings;
    ad.format = sdk::AdFormat::Rewarded;
    ad.unit = unit_;
    ad.onOpened = [this] {
        OnAdOpening.fire();
        OnAdStarted.fire();
    };
    ad.onClicked = [this] { OnAdLeavingApplication.fire(); };
    // Capturing this needs no lifetime check, unlike in RewardedAd, because the shared object is
    // never deleted. OnAdClosed follows every kind of end, after the reward if there is one.
    ad.onEnded = [this](sdk::AdEnd how) {
        if (how == sdk::AdEnd::Finished) OnAdRewarded.fire(Reward{});
        OnAdClosed.fire();
    };
    sandbox().showAd(std::move(ad), state_);
}

// ---- banners -----------------------------------------------------------------

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unit_(std::move(unitId)), size_(size), position_(position), id_("admob-banner-" + std::to_string(nextBannerNumber())) {}

BannerView::~BannerView() {
    // A view can outlive the engine, so the pointer may be null; there is then no banner to take
    // down.
    if (auto* s = engine::Engine::exists() ? engine::Engine::current().findService<sdk::AdSandbox>() : nullptr)
        s->removeBanner(id_);
}

void BannerView::LoadAd(const AdRequest&) {
    if (state_->gone) return;
    sandbox().loadAd(
        kSettings, sdk::AdFormat::Banner, state_,
        [this] {
            // publish() returns early unless loaded is already true at this point. It runs before
            // the handlers because one of them may hide or destroy the view, which is not used
            // again after they start.
            publish();
            OnAdLoaded.fire();
        },
        [this](const std::string& why) { OnAdFailedToLoad.fire({why}); });
}

void BannerView::Show() {
    state_->visible = true;
    publish();
}

void BannerView::Hide() {
    state_->visible = false;
    publish();
}

void BannerView::Destroy() {
    state_->gone = true;
    sandbox().removeBanner(id_);
}

void BannerView::publish() {
    // Show and Hide may come before the load finishes: they just record visible, and the publish()
    // after the load picks it up. After Destroy this check keeps the banner from being put back.
    if (state_->gone || !state_->loaded) return;
    sdk::AdSandbox::Banner b;
    b.network = kNetwork;
    b.unit = unit_;
    b.position = static_cast<int>(position_);
    b.width = size_.width;
    b.height = size_.height;
    b.visible = state_->visible;
    sandbox().setBanner(id_, b);
}

}  // namespace admob
