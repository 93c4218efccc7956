/*
 * Maps Audience Network-style ads onto the engine's ad sandbox and reports back through the
 * callback fields of each ad object. LoadAd passes the ad's shared state_ along, and Show returns
 * false until that state says loaded. Interstitials and rewarded videos use up their load when
 * shown, whereas an AdView stays loaded and can be shown again. Dispose marks the state gone for
 * good, after which LoadAd and Show do nothing.
 */
#include "platform/sdk/facebook/AudienceNetwork.h"

#include "platform/engine/Engine.h"

namespace facebook {

namespace {

constexpr const char* kNetwork = "Facebook";
constexpr const char* kSettings = "facebook";
bool initialized = false;

sdk::AdSandbox& sandbox() { return sdk::AdSandbox::of(engine::Engine::current()); }

// Calling an empty std::function throws, so both overloads skip callbacks the owner never set. The
// ads' lambdas capture this and read the field when the event happens, so a callback assigned
// after LoadAd is still used.
void call(const std::function<void()>& f) {
    if (f) f();
}
void call(const std::function<void(const std::string&)>& f, const std::string& why) {
    if (f) f(why);
}

}  // namespace

void AudienceNetworkAds::Initialize() { initialized = true; }
bool AudienceNetworkAds::IsInitialized() { return initialized; }
void AudienceNetworkAds::reset() { initialized = false; }

// ---- interstitial --------------------------------------------------------------

void InterstitialAd::LoadAd() {
    if (state_->gone) return;
    state_->loaded = false;
    sandbox().loadAd(
        kSettings, sdk::AdFormat::Interstitial, state_, [this] { call(InterstitialAdDidLoad); },
        [this](const std::string& why) { call(InterstitialAdDidFailWithError, why); });
}

bool InterstitialAd::Show() {
    if (!IsValid()) return false;
    state_->loaded = false;
    sdk::FullScreenAd ad;
    ad.network = kNetwork;
    ad.settingsName = kSettings;
    ad.format = sdk::AdFormat::Interstitial;
    ad.unit = placement_;
    ad.onOpened = [this] { call(InterstitialAdWillLogImpression); };
    ad.onClicked = [this] { call(InterstitialAdDidClick); };
    ad.onEnded = [this](sdk::AdEnd) { call(InterstitialAdDidClose); };
    // The sandbox has the last word: Show can return false here although an ad was loaded, and
    // that load is used up either way.
    return sandbox().showAd(std::move(ad), state_);
}

void InterstitialAd::Dispose() {
    state_->gone = true;
    state_->loaded = false;
}

// ---- rewarded video --------------------------------------------------------------

void RewardedVideoAd::LoadAd() {
    if (state_->gone) return;
    // Counts loads started, whatever their outcome; calls on a disposed video are not counted.
    ++loads_;
    state_->loaded = false;
    sandbox().loadAd(
        kSettings, sdk::AdFormat::Rewarded, state_, [this] { call(RewardedVideoAdDidLoad); },
        [this](const std::string& why) { call(RewardedVideoAdDidFailWithError, why); });
}

bool RewardedVideoAd::Show() {
    if (!IsValid()) return false;
    state_->loaded = false;
    // Held weakly so that the callback itself does not keep the state alive; expired() below then
    // means that the video has been destroyed.
    std::weak_ptr<sdk::AdState> alive = state_;
    sdk::FullScreenAd ad;
    ad.network = kNetwork;
    ad.settingsName = kSettings;
    ad.format = sdk::AdFormat::Rewarded;
    ad.unit = placement_;
    ad.onOpened = [this] { call(RewardedVideoAdWillLogImpression); };
    ad.onClicked = [this] { call(RewardedVideoAdDidClick); };
    ad.onEnded = [this, alive](sdk::AdEnd how) {
        // Failed calls RewardedVideoAdDidFail and nothing else. Finished calls DidSucceed and then
        // DidClose, and any other end calls DidClose alone, so the reward belongs in DidSucceed.
        if (how == sdk::AdEnd::Failed) {
            call(RewardedVideoAdDidFail);
            return;
        }
        if (how == sdk::AdEnd::Finished) call(RewardedVideoAdDidSucceed);
        // The close handler may dispose of this video and make the next.
        if (!alive.expired()) call(RewardedVideoAdDidClose);
    };
    return sandbox().showAd(std::move(ad), alive);
}

void RewardedVideoAd::Dispose() {
    state_->gone = true;
    state_->loaded = false;
}

// ---- banner ----------------------------------------------------------------------

namespace {
int nextViewNumber() {
    static int n = 0;
    return ++n;
}
}  // namespace

AdView::AdView(std::string placementId, AdSize size)
    : AdBase(std::move(placementId)), size_(size), id_("facebook-banner-" + std::to_string(nextViewNumber())) {}

AdView::~AdView() {
    // Null when the engine is already gone or holds no sandbox, so a late destruction does no
    // work.
    if (auto* s = engine::Engine::exists() ? engine::Engine::current().findService<sdk::AdSandbox>() : nullptr)
        s->removeBanner(id_);
}

void AdView::LoadAd() {
    if (state_->gone) return;
    // Loading does not put the banner on screen; the owner has to call Show afterwards, usually
    // from AdViewDidLoad or later.
    sandbox().loadAd(
        kSettings, sdk::AdFormat::Banner, state_, [this] { call(AdViewDidLoad); },
        [this](const std::string& why) { call(AdViewDidFailWithError, why); });
}

bool AdView::Show(AdPosition position) {
    if (state_->gone || !state_->loaded) return false;
    sdk::AdSandbox::Banner b;
    b.network = kNetwork;
    b.unit = placement_;
    // Anything but TOP, CUSTOM included, goes to the bottom edge.
    b.position = position == AdPosition::TOP ? 0 : 1;
    b.width = 1280;  // the full width of the screen
    // The enumerators' values are the heights themselves: BANNER_HEIGHT_90 gives 90.
    b.height = static_cast<int>(size_);
    b.visible = true;
    sandbox().setBanner(id_, b);
    call(AdViewWillLogImpression);
    return true;
}

void AdView::Dispose() {
    state_->gone = true;
    sandbox().removeBanner(id_);
}

}  // namespace facebook
